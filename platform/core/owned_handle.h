#pragma once
// Owning holders for the handles of C libraries: a holder frees what it
// holds with the library's own function on every way out of its scope, and
// never frees nullptr. Owned<blkid_struct_probe, blkid_free_probe> is a
// std::unique_ptr, so get(), release() and reset() work as usual.
//
// Functions that hand a handle over through an out parameter fill
// OutParam(holder): the holder owns the result once the call's full
// expression ends.

#include <memory>

template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* p) const
    {
        Free(p);
    }
};

template <typename T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

template <typename Holder>
class OutParamOf {
public:
    explicit OutParamOf(Holder& holder)
        : m_holder(holder)
    {
    }
    ~OutParamOf() { m_holder.reset(m_p); }
    OutParamOf(const OutParamOf&) = delete;
    OutParamOf& operator=(const OutParamOf&) = delete;
    operator typename Holder::pointer*() { return &m_p; }

private:
    Holder& m_holder;
    typename Holder::pointer m_p = nullptr;
};

// Frees what the holder held, then lends the call a place for the new one.
template <typename Holder>
OutParamOf<Holder> OutParam(Holder& holder)
{
    holder.reset();
    return OutParamOf<Holder>(holder);
}
