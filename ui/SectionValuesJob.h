#pragma once
// The section's region and torsion, computed on a thread of their own so that typing, the grid
// and the figure never wait for the mesh. One table is computed at a time: a table handed in
// meanwhile stops the one being computed and waits, replacing any that was waiting, and only the
// values of the table handed in last are delivered. Each table comes with what is asked of it:
// the region alone, or the torsion as well. Whatever the computation throws arrives as values
// whose torsion failed, with the reason.

#include "section/section_values.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zarnek::ui {

class SectionValuesJob : public QObject {
    Q_OBJECT

  public:
    using Compute = std::function<section::SectionValues(const core::SectionTable&,
                                                         const section::SectionValuesRequest&)>;

    explicit SectionValuesJob(Compute compute = section::ComputeSectionValues,
                              QObject* parent = nullptr);
    // Stops the table being computed and waits for it: no thread outlives the job.
    ~SectionValuesJob() override;

    // The request's stop flag is the job's own. The values arrive with the revision given.
    void Start(const core::SectionTable& table, section::SectionValuesRequest request = {},
               std::uint64_t revision = 0);
    // The values of the last table handed in have not arrived yet.
    bool Pending() const { return pending_; }
    // Returns once the values of the last table handed in have arrived.
    void Wait();
    // How many tables were handed in so far.
    std::uint64_t Started() const { return generation_; }

  signals:
    void Finished(std::uint64_t revision, const zarnek::section::SectionValues& values);

  private:
    struct Work {
        core::SectionTable table;
        section::SectionValuesRequest request;
        std::uint64_t revision = 0;
    };

    void Run(Work work);
    void Done(std::uint64_t generation, std::uint64_t revision,
              const section::SectionValues& values);

    Compute compute_;
    QThreadPool pool_;
    std::uint64_t generation_ = 0; // of the table handed in last
    bool running_ = false;
    bool pending_ = false;
    std::shared_ptr<std::atomic<bool>> stop_; // of the table being computed
    std::optional<Work> waiting_;
};

} // namespace zarnek::ui
