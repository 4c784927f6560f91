/*
 * Turns annotation entities into records for the host. A fill function collects the entity's own
 * values, has records made for its note, leaders and witness lines, and passes them all to fill(),
 * which assigns a fresh record and then attaches colour and transformation. The parts come from
 * the iges_new functions, which go through newRecord() back to a fill function, so a part is
 * treated just like a record of its own.
 */
#include "RecordBuilders.h"

#include "PrivateInterfaces/DirectoryFields.h"
#include "entities/iges_color_314.h"
#include "entities/iges_copsdata_106.h"
#include "entities/iges_xform_124.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

#include <memory>

namespace {

void attachColor(const iges_entity& entity, VEXAIGES_EntInfo& record)
{
    const iges_color_314Handle& color = entity.get_colorEnt();
    // Only an entity coloured by a definition gets a colour record; for others the number in the
    // record is all there is.
    if (entity.color() != iges::kColorByDefinition || !color)
        return;
    const double percent[] = {color->get_color_component(0), color->get_color_component(1),
                              color->get_color_component(2)};
    record.setOtherColor(new VEXAIGES_ColorInfo(percent, color->get_color_name()));
}

void attachTransform(const iges_entity& entity, VEXAIGES_EntInfo& record)
{
    // Without a matrix the record gets no transformation at all, rather than an identity.
    const iges_xform_124Handle& matrix = entity.get_xform();
    if (!matrix)
        return;
    record.setTransform(new VEXAIGES_TransformEnt);
    record.getTransform()->setFormId(matrix->form());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            record.getTransform()->setElement(row, column, matrix->getElement(row, column));
}

/// Hands a part over to a record's constructor; until then it is freed if anything throws.
template <class Part>
struct Given {
    explicit Given(Part* given) : part(given) {}
    // Converts only from an rvalue, so giving up the part has to be written out with std::move, as
    // fill() does.
    operator Part*() && { return part.release(); }
    std::unique_ptr<Part> part;
};

/// The record is moved into place, not copied, so its parts keep their transformation and colour.
template <class Record, class... Own>
void fill(Record& record, const iges_entity& entity, Own... own)
{
    // Numbers outside 0 to kColorByDefinition - 1 go out as 0, so an entity coloured by definition
    // shows 0 here and its colour in the attached record.
    const int color = entity.color() >= 0 && entity.color() < iges::kColorByDefinition ? entity.color() : 0;
    record = Record(entity.entity_id(), static_cast<short>(entity.form()), entity.DE_line(), entity.level(),
                    entity.hidden(), static_cast<short>(entity.getIgesStatus()),
                    static_cast<short>(entity.entity_use()), entity.name(), color, entity.line_font(),
                    entity.line_weight(), std::move(own)...);
    // The assignment above replaces the record, so colour and transformation are attached to the
    // result and not before it.
    attachColor(entity, record);
    attachTransform(entity, record);
}

template <class Record, class Entity>
Record* newRecord(const VEXAHandle<Entity>& entity, void (*fillRecord)(const Entity&, Record&))
{
    if (!entity)
        return nullptr;
    // Owned here until it is filled, so an exception from the fill function does not leak it.
    auto record = std::make_unique<Record>();
    fillRecord(*entity, *record);
    return record.release();
}

void fillWitnessLine(const iges_copsdata_106_form40& line, VEXAIGES_WitnessLineEnt& record)
{
    constexpr int kPairsWithCommonDepth = 1;
    std::vector<double> coordinates;
    // The depth is passed once for the whole line, so only x and y are listed; three points give a
    // count of 6, in numbers and not in points.
    for (const VEXAPoint3D& point : line.points())
        coordinates.insert(coordinates.end(), {point.x(), point.y()});
    fill(record, line, kPairsWithCommonDepth, line.getZvalue(), static_cast<int>(coordinates.size()),
         coordinates.data());
}

// Several parts are made in one argument list, so when making one throws, the wrapper has to free
// those already made.
auto noteOf(const iges::NotedAnnotation& annotation)
{
    return Given(iges_new_general_note_ent(annotation.getGenNote()));
}

auto part(const iges_leader_214Handle& leader)
{
    return Given(iges_new_leader_ent(leader));
}

auto part(const iges_curveHandle& witness)
{
    return Given(iges_new_witness_line_ent(witness));
}

template <class Record>
void fillArcDimension(const iges::ArcDimension& dimension, Record& record)
{
    // Diameter and radius records take the same arguments; where a radius dimension has only one
    // leader, the second part is null.
    fill(record, dimension, dimension.X(), dimension.Y(), noteOf(dimension), part(dimension.firstLeader()),
         part(dimension.secondLeader()));
}

/// The curve may have been replaced by a composite, so its record is found through the directory.
std::optional<std::string> parameterText(const iges_curveHandle& curve, iges_scan& scan)
{
    if (!curve)
        return std::nullopt;
    const int de = curve->DE_line();
    int opened = 0;
    const iges_pd_record record(scan, iges::directoryNumber(scan, de, iges::DirectoryField::ParameterData),
                                iges::directoryNumber(scan, de, iges::DirectoryField::ParameterLineCount), de,
                                &opened);
    // A record that could not be opened gives no text, which the point dimension passes on as a
    // null pointer and not as an empty string.
    return opened ? std::optional<std::string>(record.text()) : std::nullopt;
}

} // namespace

VEXAIGES_GeneralNoteEnt* iges_new_general_note_ent(const iges_generalnote_212Handle& note)
{
    return newRecord(note, iges_fill_general_note);
}

VEXAIGES_LeaderEnt* iges_new_leader_ent(const iges_leader_214Handle& leader)
{
    return newRecord(leader, iges_fill_leader);
}

VEXAIGES_WitnessLineEnt* iges_new_witness_line_ent(const iges_curveHandle& curve)
{
    return newRecord(vexa::handle_cast<iges_copsdata_106_form40>(curve), fillWitnessLine);
}

void iges_fill_general_note(const iges_generalnote_212& note, VEXAIGES_GeneralNoteEnt& record)
{
    const int count = note.getNumTextStr();
    std::vector<VEXAIGES_GeneralText> texts;
    for (int i = 0; i < count; ++i) {
        const iges_generaltext text = note[i];
        const iges_genpoint3 start = text.getStartPoint();
        texts.emplace_back(text.getNumChar(), text.getBoxWidth(), text.getBoxHeight(), text.getFontCode(),
                           text.getSlantAngle(), text.getRotAngle(), text.getMirrorFlag(),
                           text.getIntTextFlag(), start.x(), start.y(), start.z(), text.getText());
    }
    fill(record, note, count, count, texts.data());
}

void iges_fill_leader(const iges_leader_214& leader, VEXAIGES_LeaderEnt& record)
{
    std::vector<double> tails;
    for (int i = 0; i < leader.getNumSeg(); ++i)
        tails.insert(tails.end(), {leader[i].x(), leader[i].y()});
    const iges_genpoint2 head = leader.getArrowHeadpt();
    // A leader with three segments passes 3 as its segment count but 6 as the length of tails,
    // which holds x and y in turn.
    fill(record, leader, leader.getNumSeg(), leader.getArrowHeight(), leader.getArrowWidth(), leader.getZ(),
         head.x(), head.y(), static_cast<int>(tails.size()), tails.data());
}

void iges_fill_angular_dimension(const iges_angulardim_202& dimension, VEXAIGES_AngularDimensionEnt& record)
{
    // Angular records take the witnesses ahead of the leaders, while linear ones take the leaders
    // first.
    fill(record, dimension, dimension.X(), dimension.Y(), dimension.Radius(), noteOf(dimension),
         part(dimension.firstWitness()), part(dimension.secondWitness()), part(dimension.firstLeader()),
         part(dimension.secondLeader()));
}

void iges_fill_diameter_dimension(const iges_diameterdim_206& dimension,
                                  VEXAIGES_DiameterDimensionEnt& record)
{
    fillArcDimension(dimension, record);
}

void iges_fill_radius_dimension(const iges_radiusdim_222& dimension, VEXAIGES_RadiusDimensionEnt& record)
{
    fillArcDimension(dimension, record);
}

void iges_fill_linear_dimension(const iges_lineardim_216& dimension, VEXAIGES_LinearDimensionEnt& record)
{
    fill(record, dimension, noteOf(dimension), part(dimension.firstLeader()), part(dimension.secondLeader()),
         part(dimension.firstWitness()), part(dimension.secondWitness()));
}

void iges_fill_ordinate_dimension(const iges_oordinatedim_218& dimension,
                                  VEXAIGES_OrdinateDimensionEnt& record)
{
    // One handle holds either kind; the cast that does not match gives null, so at most one of the
    // two parts is made.
    const iges_entityHandle& either = dimension.getLeaderOrWitness();
    fill(record, dimension, noteOf(dimension), part(vexa::handle_cast<iges_leader_214>(either)),
         part(vexa::handle_cast<iges_curve>(either)));
}

void iges_fill_point_dimension(iges_scan& scan, const iges_pointdim_220& dimension,
                               VEXAIGES_PointDimensionEnt& record)
{
    // Kept in a local because the pointer from c_str() has to stay valid until fill() is done.
    const std::optional<std::string> curve = parameterText(dimension.getCurve(), scan);
    fill(record, dimension, noteOf(dimension), part(dimension.getLeader()), curve ? curve->c_str() : nullptr);
}
