/*
 * Brings a pack folder up to date with a manifest by making only the entries that changed or lack
 * files. Under a lock on the folder, it first removes files the manifest dropped, then turns each
 * entry into a task, skips those whose stamp and outputs are current, and runs the rest on a pool
 * of threads. The bookkeeping lives in the .resgen folder inside the pack: the lock, the list of
 * files, one stamp per finished entry and the work folders. A failed entry is reported and left
 * without a stamp, so the next run tries it again while the others go on.
 */
#include "resgen/Generate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "Audio.h"
#include "Images.h"
#include "Particles.h"
#include "Skeletons.h"

namespace resgen {

namespace fs = std::filesystem;

namespace {

// FNV-1a. Its results end up in file names and stamps on disk, so it has to give the same value in
// every run and build; changing it makes all existing stamps stale.
std::uint64_t fnv64(const std::string& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string hex(std::uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

struct Task {
    std::string primary;               // the name the stamp is keyed on
    std::string source;                // manifest text
    std::vector<std::string> outputs;  // files the entry writes
    std::function<std::string(const fs::path& work)> run;
    int cost = 1;                      // rough, so slow entries start first
};

// A file that can't be opened reads as empty, which is what the first run relies on when there is
// no list yet.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

GenerateReport generatePack(const Manifest& m, const GenerateOptions& opt) {
    GenerateReport report;
    const fs::path out = opt.outDir;
    const fs::path stamps = out / ".resgen";
    std::error_code ec;
    fs::create_directories(stamps / "work", ec);
    if (ec) {
        report.errors.push_back("cannot create " + stamps.string() + ": " + ec.message());
        return report;
    }

    // Several build trees share one pack folder: one run at a time, the next one then finds
    // everything up to date.
    const int lockFd = ::open((stamps / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Waits here until any other run on the same folder has finished.
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX) != 0) {
        if (lockFd >= 0) ::close(lockFd);
        report.errors.push_back("cannot lock " + (stamps / "lock").string());
        return report;
    }
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }  // closing drops the lock
    } unlock{lockFd};

    // Files made by an earlier run for entries the manifest no longer has are removed, so the
    // pack never offers a name the manifest dropped. Only files resgen itself listed are touched.
    const fs::path listing = stamps / "files";
    {
        const auto now = m.outputFiles();
        const std::set<std::string> keep(now.begin(), now.end());
        std::istringstream old(readFile(listing));
        // Names that are empty, start with a dot or contain a slash are passed over, so a damaged
        // list can't lead to deletions outside the pack folder or of .resgen itself.
        for (std::string name; std::getline(old, name);)
            if (!name.empty() && name[0] != '.' && !keep.count(name) && name.find('/') == std::string::npos) {
                fs::remove(out / name, ec);
                // Stamps are keyed on an entry's primary name. For a secondary output, such as a
                // texture, there is no stamp of that name and the call does nothing.
                fs::remove(stamps / (hex(fnv64(name)) + ".stamp"), ec);
                ++report.removed;
            }
        // Written before anything is generated, so that files from an interrupted run are already
        // listed and a later run can remove them.
        std::ofstream list(listing, std::ios::binary | std::ios::trunc);
        for (const auto& name : now) list << name << "\n";
    }

    // The tasks hold references into m, which stay valid because all threads are joined before
    // this function returns. An image's cost grows with its area: 1000 x 800 gives 1 + 800000 /
    // 200000 = 5.
    std::vector<Task> tasks;
    for (const auto& s : m.images)
        tasks.push_back({s.name, s.source, {s.name},
                         [&s, out](const fs::path&) {
                             return drawImage(s).writePng(out / s.name) ? std::string() : "cannot write " + s.name;
                         },
                         1 + s.width * s.height / 200000});
    for (const auto& s : m.sounds)
        tasks.push_back({s.name, s.source, {s.name},
                         [&s, out](const fs::path& work) { return makeSound(s, out, work); },
                         s.kind == SoundKind::Voice ? 8 : 4});
    for (const auto& s : m.particles)
        tasks.push_back({s.name, s.source, {s.name, s.textureName()},
                         [&s, out](const fs::path&) { return makeParticles(s, out); }, 1});
    for (const auto& s : m.skeletons)
        tasks.push_back({s.jsonName(), s.source, {s.jsonName(), s.atlasName(), s.pageName()},
                         [&s, out](const fs::path&) { return makeSkeleton(s, out); }, 10});

    // Keep only the entries whose stamp or files are missing or stale.
    std::vector<Task*> todo;
    std::vector<std::string> stampText(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto& t = tasks[i];
        // Covers the generator version as well as the entry's text, so a new version remakes
        // everything.
        stampText[i] = hex(fnv64(std::string(kGeneratorVersion) + "\n" + t.source)) + "\n";
        const fs::path stamp = stamps / (hex(fnv64(t.primary)) + ".stamp");
        bool fresh = fs::exists(stamp) && readFile(stamp) == stampText[i];
        // A matching stamp isn't enough: if one output was deleted, the whole entry is made again.
        for (const auto& o : t.outputs) fresh = fresh && fs::exists(out / o);
        if (fresh) ++report.skipped;
        else todo.push_back(&t);
    }
    // Starting with the slow entries keeps a long one from running alone at the end while the
    // other threads idle.
    std::stable_sort(todo.begin(), todo.end(), [](auto* a, auto* b) { return a->cost > b->cost; });

    std::atomic<std::size_t> next{0};
    std::mutex mu;
    auto worker = [&] {
        for (;;) {
            const std::size_t k = next++;
            if (k >= todo.size()) return;
            Task& t = *todo[k];
            const std::size_t idx = std::size_t(&t - tasks.data());
            const std::string key = hex(fnv64(t.primary));
            const fs::path stamp = stamps / (key + ".stamp");
            std::error_code e;
            fs::remove(stamp, e);  // a failed or interrupted entry must not look fresh
            std::string err;
            // An exception leaving a thread's function would end the program, so it becomes this
            // entry's error instead.
            try {
                err = t.run(stamps / "work" / key);
            } catch (const std::exception& ex) {
                err = ex.what();
            }
            if (err.empty()) {
                std::ofstream(stamp, std::ios::binary | std::ios::trunc) << stampText[idx];
            }
            // Guards the report and also keeps calls to opt.log from overlapping; the slow work
            // above runs outside it.
            std::lock_guard lock(mu);
            if (err.empty()) {
                ++report.generated;
                report.made.push_back(t.primary);
            } else {
                report.errors.push_back("\"" + t.primary + "\": " + err);
                if (opt.log) opt.log("resgen: \"" + t.primary + "\": " + err);
            }
        }
    };
    unsigned jobs = opt.jobs ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than entries to make, but at least one: 16 jobs for 3 entries start 3
    // threads.
    jobs = unsigned(std::min<std::size_t>(jobs, std::max<std::size_t>(1, todo.size())));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < jobs; ++i) pool.emplace_back(worker);
    for (auto& th : pool) th.join();
    // Entries finish in a different order from run to run; sorting makes the report repeatable.
    std::sort(report.made.begin(), report.made.end());
    return report;
}

}  // namespace resgen
