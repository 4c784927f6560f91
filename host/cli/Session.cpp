#include "host/cli/Session.h"

#include "entities/EntityType.h"
#include "file/Diagnostics.h"
#include "file/IGES_System.h"
#include "file/verev_MesgMgr.h"
#include "host/cli/Command.h"
#include "toolkit/base/VEXAFilePath.h"
#include "toolkit/base/VEXAWarningEvent.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

namespace host {
namespace {

constexpr std::size_t kLetterColumn = 72;
constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kHeadSize = 4096;
constexpr const char* kNotIges = "not an IGES file";
constexpr const char* kCutShort = "the file is cut short";

/// True when the text ends in a Terminate line that counts no directory lines. Such a file can be too short
/// for the library to recognise.
bool announcesNoEntities(const std::string& text)
{
    const std::size_t last = text.rfind('S');
    int directoryLines = 0;
    int number = 0;
    return last != std::string::npos &&
           std::sscanf(&text[last], "S%*7dG%*7dD%7dP%*7d T%7d", &directoryLines, &number) == 2 &&
           directoryLines == 0;
}

/// What can be told about a file from its first lines, without the library.
std::optional<std::string> causeInHead(const std::string& path)
{
    const vexa::OwnedFile file = VEXAFilePath(path).OpenFile("rb");
    if (!file)
        return errno == ENOENT ? "the file is missing"
                               : std::string("cannot open the file: ") + std::strerror(errno);
    std::string head(kHeadSize, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    if (std::ferror(file.get()))
        return std::string("cannot read the file: ") + std::strerror(errno);
    if (announcesNoEntities(head))
        return "the file holds no entities";
    const std::string_view line = std::string_view(head).substr(0, kLineWidth);
    if (line.empty())
        return std::string(kNotIges) + ": it is empty";
    if (line.starts_with("\x1f\x8b") || line.starts_with("PK\x03\x04"))
        return "the file is a compressed archive; unpack it first";
    // The library goes by the letter in column 73 alone, which any text can have there.
    if (line.size() > kLetterColumn && !line.starts_with('B') &&
        line.find_first_not_of(" 01", kLetterColumn + 1) != std::string::npos && line[kLetterColumn] != 'S')
        return kNotIges;
    return std::nullopt;
}

/// The scan list also calls unsupported the views, which arrive as working coordinate systems, and
/// the external references, which are followed where a subfigure or group holds them.
int countPassedOver(const iges_scan_info& row)
{
    if (row.supported() || row.iges_id() == iges::EntityType::View)
        return 0;
    return row.iges_id() == iges::EntityType::ExternalReference ? row.roots() : row.count();
}

} // namespace

Session::Session()
{
    verev_MesgMgr::InitDatMesg([](const verevMesg& message) {
        if (current_) {
            const std::lock_guard guard(current_->mutex_);
            current_->messages_.push_back(message);
        }
        return 0;
    });
    subscription_ = VEXCEventBus::GetEventBus().Subscribe([this](const VEXCEvent& event) { listen(event); });
    if (VEXAIgesLoader() != 0)
        throw std::bad_alloc();
    current_ = this;
}

Session::~Session()
{
    VEXAIgesUnloader();
    current_ = nullptr;
}

void Session::listen(const VEXCEvent& event)
{
    const std::lock_guard guard(mutex_);
    if (const auto* loss = dynamic_cast<const iges::GeometryLostEvent*>(&event))
        losses_.push_back(loss->text);
    else if (const auto* warning = dynamic_cast<const VEXAWarningEvent*>(&event))
        warnings_.push_back({warning->GetText(), warning->GetEntityNumber()});
    else if (dynamic_cast<const iges::FileCutShortEvent*>(&event))
        isCutShort_ = true;
    else if (const auto* scan = dynamic_cast<const IGES_ReadEndEvent*>(&event); scan && !scanList_)
        scanList_ = scan->scanList();
}

void Session::checkRead(const std::string& path, bool succeeded) const
{
    if (isCutShort_)
        throw Failure(path, kCutShort);
    if (!succeeded)
        throw Failure(path, errno == ENOMEM ? "out of memory" : causeOfFailedRead(path));
}

std::string Session::causeOfFailedRead(const std::string& path) const
{
    const auto printed = [this](int id) {
        return std::find(messages_.begin(), messages_.end(), id) != messages_.end();
    };
    // Opening a pipe a second time could wait for ever.
    if (!printed(iges::Message::NoLineEndLength) || VEXAFilePath(path).IsRegularFile()) {
        if (const std::optional<std::string> cause = causeInHead(path))
            return *cause;
    }
    if (printed(iges::Message::BinaryFile))
        return "binary IGES files are not supported";
    if (printed(iges::Message::CompressedFile))
        return "compressed IGES files are not supported";
    if (!printed(iges::Message::NoLineEndLength))
        return "the IGES file is damaged, or holds no entities";
    if (printed(iges::Message::NoStartSection))
        return kNotIges;
    return std::string(kCutShort) + ", or its lines are not 80 columns wide";
}

/// The scan list names the types that are never read. Messages name single entities of the other
/// types, such as those of a form that is not read.
Session::Unsupported Session::unsupported() const
{
    using namespace iges::Message;
    constexpr std::array passedOver{UnsupportedEntity, UnboundedPlane, UnsupportedCopiousForm,
                                    UnsupportedAssociativityForm};
    Unsupported unsupported;
    std::set<int> named;
    for (const verevMesg& message : messages_) {
        // A message reaches the host as finished text, and all four begin alike.
        int type = 0;
        int de = 0;
        if (std::ranges::count(passedOver, message.id) &&
            std::sscanf(message.text.c_str(), "Entity #%d (DE: %d)", &type, &de) == 2 &&
            named.insert(de).second)
            ++unsupported[type];
    }
    for (iges_scan_infoHandle row = scanList_; row; row = row->next_info())
        if (const int count = countPassedOver(*row); count > 0)
            unsupported[row->iges_id()] = count;
    return unsupported;
}

namespace {

/// The first of each in `all`, in their order.
template <class Item>
std::vector<Item> withoutRepeats(const std::vector<Item>& all)
{
    std::vector<Item> distinct;
    std::set<Item> seen;
    for (const Item& item : all) {
        if (seen.insert(item).second)
            distinct.push_back(item);
    }
    return distinct;
}

} // namespace

std::vector<std::string> Session::losses() const
{
    return withoutRepeats(losses_);
}

std::vector<Session::Warning> Session::warnings() const
{
    return withoutRepeats(warnings_);
}

} // namespace host
