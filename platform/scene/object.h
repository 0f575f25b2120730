// GameObject: a named, tagged node of a scene with a transform, children and components.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

class Component;
class World;

class GameObject : public Referable {
public:
    std::string name;
    std::string tag;
    // Local transform. For user-interface objects (those with a RectTransform) the local
    // position is the anchored position in canvas units.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Quat localRotation;

    explicit GameObject(World& w, std::string n);
    ~GameObject() override;

    World& world() const { return *world_; }

    // Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    void setActiveSilently(bool on);  // no life steps (loading, copying)

    // Hierarchy
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* p, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    GameObject* child(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* findChild(const std::string& path) const;  // "a/b/c" below this object
    std::string path() const;                                // "Root/child/grandchild"
    GameObject* root();

    // Transform in world space
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    Quat rotation() const;
    void rotate(Vec3 eulerDegrees);  // about the object's own axes, z then x then y
    void rotateLocal(Vec3 axis, float degrees);  // about one of the object's own axes

    // Components
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    std::vector<T*> getInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* add() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::unique_ptr<Component> c);
    Component* getByClassName(const std::string& className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lifetime
    bool destroyRequested() const { return destroyRequested_; }
    bool kept() const { return kept_; }
    int sceneHandle() const { return sceneHandle_; }
    // Creation order, for stable draw and hit order, and what tells this object apart from
    // any made later at its address (platform/scene/handle.h).
    unsigned long long serial() const { return serial_; }

private:
    friend class World;
    friend class SceneManager;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : children_) ch->collect<T>(out, includeInactive);
    }
    void hierarchyActivated();  // runs awake/enable of what became active
    void hierarchyDeactivated();  // runs disable of what was hidden

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool kept_ = false;
    int sceneHandle_ = 0;
    unsigned long long serial_ = 0;
};
