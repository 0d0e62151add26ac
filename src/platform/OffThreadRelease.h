#pragma once
// Letting go of something big off the interface thread: freeing a page's
// worth of text blocks or list entries takes tens of milliseconds the
// window would otherwise stand still for.
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

// The value is destroyed on a worker thread. Only for values nobody else
// touches any more; implicitly shared Qt values may still be shared.
template <typename T>
void releaseOffThread(T&& value)
{
    // Nobody waits for it: the future is let go.
    static_cast<void>(QtConcurrent::run([held = std::forward<T>(value)]() mutable {
        [[maybe_unused]] auto gone = std::move(held);
    }));
}

// The object (no longer shown, used or referred to by anyone) is deleted
// on a worker thread, children included. It takes no events from now on.
inline void deleteOffThread(QObject* object)
{
    if (!object)
        return;
    object->setParent(nullptr);
    object->moveToThread(nullptr);
    static_cast<void>(QtConcurrent::run([object] { delete object; }));
}
