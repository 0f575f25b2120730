// Parameterless notifications with subscribe and unsubscribe.
#pragma once
#include <functional>
#include <vector>

class Signal {
public:
    using Handler = std::function<void()>;
    Signal() = default;
    // Listeners belong to whoever subscribed them: a copy of the owner starts with none.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }
    int subscribe(Handler h) {
        handlers_.push_back({++next_, std::move(h)});
        return next_;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](auto& e) { return e.first == id; });
    }
    bool hasSubscribers() const { return !handlers_.empty(); }
    void raise() const {
        auto copy = handlers_;
        for (auto& [id, h] : copy) h();
    }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 0;
};
