#include "SectionValuesJob.h"

namespace zarnek::ui {

SectionValuesJob::SectionValuesJob(Compute compute, QObject* parent)
    : QObject(parent), compute_(std::move(compute)) {
    pool_.setMaxThreadCount(1);
}

SectionValuesJob::~SectionValuesJob() {
    pool_.waitForDone();
}

void SectionValuesJob::Start(const core::SectionTable& table) {
    ++generation_;
    pending_ = true;
    if (running_)
        waiting_ = table;
    else
        Run(table);
}

// The result comes back through the event loop, tagged with the generation it was started for;
// events for a job that is gone are dropped with it.
void SectionValuesJob::Run(core::SectionTable table) {
    running_ = true;
    const std::uint64_t generation = generation_;
    pool_.start([this, generation, table = std::move(table)] {
        section::SectionValues values = compute_(table);
        QMetaObject::invokeMethod(
            this, [this, generation, values = std::move(values)] { Done(generation, values); },
            Qt::QueuedConnection);
    });
}

void SectionValuesJob::Done(std::uint64_t generation, const section::SectionValues& values) {
    running_ = false;
    if (waiting_) {
        Run(std::move(*waiting_));
        waiting_.reset();
        return;
    }
    if (generation != generation_)
        return;
    pending_ = false;
    emit Finished(values);
}

} // namespace zarnek::ui
