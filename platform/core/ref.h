// Weak references to objects and components: a Ref reads empty once its target is destroyed,
// even though nobody cleared it. Each target carries a liveness token; a Ref keeps a weak
// handle on that token, so a stale Ref can never reach freed memory.
#pragma once
#include <memory>
#include <type_traits>

struct LifeToken {
    bool alive = true;
};

class Referable {
public:
    Referable() : token_(std::make_shared<LifeToken>()) {}
    // A copy is a new thing with its own life.
    Referable(const Referable&) : token_(std::make_shared<LifeToken>()) {}
    Referable& operator=(const Referable&) { return *this; }
    virtual ~Referable() { token_->alive = false; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool isAlive() const { return token_->alive; }

protected:
    void markDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { reset(o.get()); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? std::weak_ptr<LifeToken>(static_cast<const Referable*>(p)->lifeToken()) : std::weak_ptr<LifeToken>();
        raw_ = p ? static_cast<const Referable*>(p)->lifeToken().get() : nullptr;
    }
    // Everything runs on the main thread: while the weak handle has not expired, the token
    // it points at is still there to read.
    T* get() const { return (ptr_ && !token_.expired() && raw_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
    const LifeToken* raw_ = nullptr;
};
