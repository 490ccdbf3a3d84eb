// The report each input of a run writes, with the names that would clash settled.
#include "run/ReportNames.h"

#include "report/table/FileTables.h"
#include "tools/Paths.h"
#include "tools/SameFiles.h"

#include <algorithm>
#include <map>

namespace vembra {

namespace {

/// The text reports are compared by, so that "out/./a.txt" and "out/a.txt" clash, and
/// "out/A.txt" and "out/a.txt" too where file names ignore case.
std::string Key(const std::string& report)
{
    return ComparedPath(report, kFileNameCase);
}

/// The names of a list: "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

/// The key of the report whose tables a table named after the report key would meet:
/// "out/x.txt" for "out/x-2.txt" (x-2's one table is x's second); empty for other names,
/// "out/x-02.txt" too, since data sets are numbered without leading zeros.
std::string NumberedTableBase(const std::string& key)
{
    constexpr std::string_view kExtension = ".txt";
    if (!key.ends_with(kExtension))
        return {};
    const std::size_t end = key.size() - kExtension.size();
    std::size_t digits = end;
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9')
        --digits;
    if (digits == end || key[digits] == '0' || digits < 2 || key[digits - 1] != '-' || key[digits - 2] == '/' ||
        key[digits - 2] == '\\')
        return {};
    return key.substr(0, digits - 1) + std::string(kExtension);
}

/// Groups of indices joined pairwise: each index's group, found through its parents.
class Joined {
public:
    explicit Joined(std::size_t count) : m_parent(count)
    {
        for (std::size_t i = 0; i < count; ++i)
            m_parent[i] = i;
    }
    std::size_t Root(std::size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void Join(std::size_t a, std::size_t b) { m_parent[Root(b)] = Root(a); }

private:
    std::vector<std::size_t> m_parent;
};

class Planner {
public:
    Planner(const std::vector<ReportInput>& inputs, const std::string& outputFolder, TableFormat format)
        : m_inputs(inputs), m_folder(outputFolder), m_format(format), m_tables(format != TableFormat::Report)
    {
        m_plan.fates.assign(inputs.size(), InputFate::Convert);
        for (const ReportInput& input : inputs)
            m_plan.reports.push_back(ReportFileName(ReportFolder(m_folder, input), input.name));
    }

    ReportPlan Plan()
    {
        // A whole file name may meet another input's name in turn ("x.fcs-1.fcs" beside
        // "x.fcs", renamed for "x-2.fcs"): clashes are settled again until no name changes,
        // each input renamed once at most.
        while (SettleClashes()) {
        }
        RefuseTakenNames();
        return std::move(m_plan);
    }

private:
    /// True when settling the clashes renamed a report.
    bool SettleClashes()
    {
        bool renamed = false;
        for (const std::vector<std::size_t>& clash : Clashes())
            renamed = Settle(clash) || renamed;
        return renamed;
    }

    /// The groups of inputs to be converted that would write one report, in input order.
    /// For tables, the inputs named NAME-N join those named NAME.
    std::vector<std::vector<std::size_t>> Clashes() const
    {
        std::map<std::string, std::size_t> firstOf; // report key: the first input of that key
        Joined joined(m_inputs.size());
        for (std::size_t i = 0; i < m_inputs.size(); ++i) {
            if (m_plan.fates[i] != InputFate::Convert)
                continue;
            const auto [at, fresh] = firstOf.emplace(Key(m_plan.reports[i]), i);
            if (!fresh)
                joined.Join(at->second, i);
        }
        for (std::size_t i = 0; m_tables && i < m_inputs.size(); ++i) {
            const auto base = firstOf.find(NumberedTableBase(Key(m_plan.reports[i])));
            if (base != firstOf.end() && m_plan.fates[i] == InputFate::Convert)
                joined.Join(base->second, i);
        }
        std::map<std::size_t, std::vector<std::size_t>> groupOf; // by the group's first input
        for (std::size_t i = 0; i < m_inputs.size(); ++i)
            if (m_plan.fates[i] == InputFate::Convert)
                groupOf[joined.Root(i)].push_back(i);
        std::vector<std::vector<std::size_t>> groups;
        for (auto& [root, group] : groupOf)
            if (group.size() > 1)
                groups.push_back(std::move(group));
        std::sort(groups.begin(), groups.end());
        return groups;
    }

    /// One report for the names of one file; whole file names for different files. True
    /// when a report was renamed.
    bool Settle(const std::vector<std::size_t>& clash)
    {
        std::vector<std::string> paths;
        for (const std::size_t i : clash)
            paths.push_back(m_inputs[i].path);
        std::vector<std::size_t> files; // the first input of each file
        for (const std::vector<std::size_t>& names : GroupSameFiles(paths)) {
            files.push_back(clash[names.front()]);
            if (names.size() > 1)
                LeaveOutOtherNames(clash, names);
        }
        if (files.size() < 2 || !Renames(files))
            return false;
        std::vector<std::string> shown;
        std::vector<std::string> renamed;
        const std::string report = m_plan.reports[files.front()];
        for (const std::size_t i : files) {
            m_plan.reports[i] = WholeNameReport(i);
            shown.push_back(m_inputs[i].shown);
            renamed.push_back(FileNamePart(m_plan.reports[i]));
        }
        m_plan.notes.push_back(ClashNote(shown, report, renamed));
        return true;
    }

    /// The report input i writes under its whole file name.
    std::string WholeNameReport(std::size_t i) const
    {
        return ReportFileName(ReportFolder(m_folder, m_inputs[i]), m_inputs[i].name + ".txt");
    }

    /// True when any of the inputs has a report other than its whole name's (the others may
    /// have been renamed already, or be named so).
    bool Renames(const std::vector<std::size_t>& inputs) const
    {
        return std::any_of(inputs.begin(), inputs.end(),
                           [this](std::size_t i) { return m_plan.reports[i] != WholeNameReport(i); });
    }

    std::string ClashNote(const std::vector<std::string>& shown, const std::string& report,
                          std::vector<std::string> renamed) const
    {
        if (!m_tables)
            return "note: " + Listed(shown) + " would write the same report " + report +
                   "; each writes its whole file name plus .txt instead: " + Listed(renamed);
        for (std::string& name : renamed)
            name.erase(name.size() - 4); // ".txt": the tables' names follow
        return "note: " + Listed(shown) + " would write tables of the same names; each names its tables " +
               "after its whole file name instead: " + Listed(renamed);
    }

    void LeaveOutOtherNames(const std::vector<std::size_t>& clash, const std::vector<std::size_t>& names)
    {
        std::vector<std::string> shown;
        for (const std::size_t n : names) {
            shown.push_back(m_inputs[clash[n]].shown);
            if (n != names.front())
                m_plan.fates[clash[n]] = InputFate::SameFile;
        }
        m_plan.notes.push_back("note: " + Listed(shown) + " are one file: one report, " +
                               m_plan.reports[clash[names.front()]]);
    }

    /// A report name that whole file names still share, or for tables NAME-N beside NAME
    /// under whole names ("x" and "x-2", without extensions): the earlier input keeps it.
    void RefuseTakenNames()
    {
        std::map<std::string, std::size_t> owner;    // report key: the input writing it
        std::map<std::string, std::size_t> numbered; // NAME's key: an input writing NAME-N
        for (std::size_t i = 0; i < m_inputs.size(); ++i) {
            if (m_plan.fates[i] != InputFate::Convert)
                continue;
            const std::string key = Key(m_plan.reports[i]);
            const std::string base = m_tables ? NumberedTableBase(key) : std::string();
            if (const auto at = owner.find(key); at != owner.end())
                Refuse(i, "its report " + m_plan.reports[i] + " is that of ", at->second);
            else if (const auto under = owner.find(base); !base.empty() && under != owner.end())
                Refuse(i, SharedTable(i), under->second);
            else if (const auto over = numbered.find(key); over != numbered.end())
                Refuse(i, SharedTable(over->second), over->second);
            if (m_plan.fates[i] != InputFate::Convert)
                continue;
            owner.emplace(key, i);
            if (!base.empty())
                numbered.emplace(base, i);
        }
    }

    /// Why input i is refused: the table of input numbered (named NAME-N) would be one of NAME's.
    std::string SharedTable(std::size_t numbered) const
    {
        return "its tables would share the name " + TablePath(m_plan.reports[numbered], m_format, 1, 1) +
               " with those of ";
    }

    void Refuse(std::size_t i, const std::string& why, std::size_t owner)
    {
        m_plan.fates[i] = InputFate::Refused;
        m_plan.notes.push_back(m_inputs[i].shown + ": not converted: " + why + m_inputs[owner].shown);
    }

    const std::vector<ReportInput>& m_inputs;
    const std::string& m_folder;
    const TableFormat m_format;
    const bool m_tables;
    ReportPlan m_plan;
};

} // namespace

std::string ReportFolder(const std::string& outputFolder, const ReportInput& input)
{
    if (input.mirror.empty())
        return outputFolder;
    return StripTrailingBackslashes(outputFolder) + "/" + input.mirror;
}

ReportPlan PlanReports(const std::vector<ReportInput>& inputs, const std::string& outputFolder, TableFormat format)
{
    return Planner(inputs, outputFolder, format).Plan();
}

} // namespace vembra
