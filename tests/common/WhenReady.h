#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace testing {

// Runs once a condition holds, checking on a timer: a modal window or menu
// runs its own loop, from which the test can act only this way.
class WhenReady : public QObject {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act)
        : ready_(std::move(ready))
        , act_(std::move(act)) {
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!ready_())
                return;
            timer_.stop();
            act_();
            done = true;
        });
        timer_.start();
    }
    bool done = false;

private:
    QTimer timer_;
    std::function<bool()> ready_;
    std::function<void()> act_;
};

} // namespace testing
