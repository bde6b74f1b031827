#pragma once

#include <vector>

namespace engine {

// The enabled components of one kind, kept by a scene system so the renderer never walks the
// object tree. Add on OnEnable, Remove on OnDisable; each member remembers its own slot, so
// removal is a swap with the last entry (order is not kept, and nothing here relies on it).
template <class T>
class ComponentRoster {
public:
    void Add(T* item, int& slot) {
        if (slot >= 0)
            return;
        slot = static_cast<int>(_items.size());
        _items.push_back({item, &slot});
    }
    void Remove(int& slot) {
        if (slot < 0)
            return;
        Entry last = _items.back();
        _items[static_cast<size_t>(slot)] = last;
        *last.slot = slot;
        _items.pop_back();
        slot = -1;
    }
    size_t Size() const { return _items.size(); }
    T* operator[](size_t i) const { return _items[i].item; }

private:
    struct Entry {
        T* item;
        int* slot;
    };
    std::vector<Entry> _items;
};

}  // namespace engine
