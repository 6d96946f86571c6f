// Shared bodies of the entry points: a read through an open project handle,
// and a change through the service.
#pragma once

#include "Service.h"

namespace q2db
{

template <class R, class F> R Read(DWORD hConn, DWORD hPrj, R fallback, F&& body)
{
    return Guard<R>(fallback,
                    [&]() -> R
                    {
                        Session s;
                        if (!Service::Instance().Bind(hConn, hPrj, s))
                            return fallback;
                        Service::Instance().Sync(*s.store);
                        return body(s);
                    });
}

inline DWORD Changed(DWORD hConn, DWORD hPrj, const ChangeFn& change)
{
    return Guard<DWORD>(Q2DB_E_REFUSED,
                        [&] { return Service::Instance().Change(hConn, hPrj, change); });
}

// A text query: the body fills the text and answers whether there is one.
template <class F> LPCSTR ReadText(DWORD hConn, DWORD hPrj, F&& body)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        std::string text;
        return body(s, text) ? s.Answer(text) : nullptr;
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

// The two halves of a list pair over one function that makes the list.
template <class F> int CountList(DWORD hConn, DWORD hPrj, F&& list)
{
    return Read(hConn, hPrj, 0, [&](Session& s) { return static_cast<int>(list(s).size()); });
}

template <class F> int FillList(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity, F&& list)
{
    return Read(hConn, hPrj, 0, [&](Session& s) { return FillList(list(s), ids, capacity); });
}

// The "can" form of a change: its answer without the change.
inline DWORD Checked(DWORD hConn, DWORD hPrj, const ChangeFn& change)
{
    return Guard<DWORD>(Q2DB_E_REFUSED,
                        [&] { return Service::Instance().Check(hConn, hPrj, change); });
}

} // namespace q2db
