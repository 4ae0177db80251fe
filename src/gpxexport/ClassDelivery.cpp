/*
 * Delivers one feature class's converted features, in reading order, into the GPX stream, the
 * class's counts and findings, and the run's progress. It holds up to two converters: the first is
 * built from the class's spatial reference and the second shares its projector. Ordinary results
 * are written as ready text, while a long line is written through LongLineWriter, which reports
 * its vertices through advance() as it goes; batchDone then leaves those vertices out. On each
 * pass, reportAfterwards folds that pass's figures into a shared ClassFindings, and only the
 * class's last pass turns them into warnings.
 */
#include "ClassDelivery.h"

#include <algorithm>
#include <utility>

#include "ClassMessages.h"
#include "LongLineWriter.h"
#include "gislayer/GisRuntime.h"
#include "gislayer/Projection.h"

namespace fc2gpx {

ClassDelivery::ClassDelivery(const FeatureClass& fc, GpxWriter& stream, ConversionContext& ctx,
                             const FeatureRules& rules)
    : m_fc(fc), m_stream(stream), m_ctx(ctx), m_rules(rules)
{
}

void ClassDelivery::addFirstConverter()
{
    // Must come before addConverter, which borrows the projector of element 0.
    m_converters.push_back(std::make_unique<FeatureToGpx>(m_rules, *m_fc.spatialReference()));
}

void ClassDelivery::addConverter()
{
    // The cap keeps converter(thread) to indices 0 and 1, so a repeated call adds no third
    // converter.
    if (m_converters.size() < 2)
        m_converters.push_back(std::make_unique<FeatureToGpx>(m_rules, m_converters[0]->projector()));
}

void ClassDelivery::searchBallpark()
{
    // The answer is kept as a future, so the search can go on while conversion starts, and
    // tellBallpark collects it later.
    m_ballpark = findOnlyBallparkTransformation(*m_fc.spatialReference());
}

void ClassDelivery::tellBallpark()
{
    // get() waits for the search and leaves the future invalid, so the warning is told at most
    // once however many steps ask. valid() also covers a search that was never started.
    if (m_ballpark.valid() && m_ballpark.get())
        warn(ballparkMessage(m_fc.ClassAliasName(), m_fc.spatialReferenceDisplayName()));
}

void ClassDelivery::deliver(OGRFeature& feature, FeatureResult& r)
{
    // A result that is not a long line already holds its finished text.
    if (!r.isLong) {
        deliver(r);
        return;
    }
    // After writing, progress is set to start plus the line's vertices, whatever advance() added
    // chunk by chunk. For example, start 1000 with a 500-vertex line gives 1500, even if the
    // chunks reported 200, 200 and 100.
    const std::int64_t vertices = static_cast<std::int64_t>(vertexCount(feature.GetGeometryRef()));
    const std::int64_t start = m_ctx.progress.verticesDone;
    LongLineWriter(*this).write(feature, r);
    m_ctx.progress.verticesDone = start + vertices;
    // The batch's vertex count includes this line again; batchDone subtracts this amount so the
    // line is not counted twice.
    m_longVertices += vertices;
}

void ClassDelivery::deliver(FeatureResult& r)
{
    // A failure captured during conversion, possibly on the helper thread, is raised here on the
    // delivering thread, in reading order.
    if (r.error)
        std::rethrow_exception(r.error);
    if (r.merge) {
        // The merger exists only once some feature brings tracks to merge.
        if (!m_merger)
            m_merger.emplace();
        m_merger->add(*r.merge);
    }
    m_stream.Write(r.text);
    m_counts += r.counts;
    m_largestDeviation = std::max(m_largestDeviation, r.largestDeviation);
    // Only the class's first failure in reading order is kept, together with its number.
    if (m_failure.empty() && !r.failure.empty()) {
        m_failure = r.failure;
        m_failureNumber = r.failureNumber;
    }
    // A negative code means the shape was supported; otherwise features are tallied per shape-type
    // code.
    if (r.unsupportedCode >= 0)
        ++m_unsupported[r.unsupportedCode];
}

void ClassDelivery::writeMergedTracks()
{
    if (!m_merger)
        return;
    // The tracks added by the merger are the difference in the track count, which the message
    // reports.
    const std::int64_t before = m_counts.tracks;
    m_merger->writeAll(m_stream, converter(0), m_rules.trackPieceLimit, m_counts);
    m_ctx.reporter.classMessage(m_fc.ItemFullName(), MessageKind::Info,
                                mergedMessage(m_fc.ClassAliasName(), m_merger->features(), m_counts.tracks - before));
    // Reset so that a second call writes nothing.
    m_merger.reset();
}

void ClassDelivery::batchDone(std::int64_t features, std::int64_t vertices)
{
    // A batch is bounded by features and by vertices, so the user hears of
    // progress, and can cancel, often on any data. The vertices of long
    // lines were counted as they were written.
    m_ctx.progress.featuresDone += features;
    // A batch of 3000 vertices that held a 500-vertex long line adds only 2500 here. exchange also
    // zeroes the long-line total for the next batch.
    m_ctx.progress.verticesDone += vertices - std::exchange(m_longVertices, 0);
    reportProgress(m_ctx.reporter, m_ctx.progress);
}

void ClassDelivery::advance(std::size_t vertices)
{
    // Only an interim figure: deliver sets the exact total once the line is done.
    m_ctx.progress.verticesDone += static_cast<std::int64_t>(vertices);
    reportProgress(m_ctx.reporter, m_ctx.progress);
}

void ClassDelivery::warn(const std::string& text)
{
    m_ctx.reporter.classMessage(m_fc.ItemFullName(), MessageKind::Warning, text);
}

void ClassDelivery::reportAfterwards(const GdalMessageCapture& gdal, FeatureCursor& cursor, ClassFindings& f)
{
    m_ctx.counts += m_counts;
    // The member pointer picks which simplification count of ConversionCounts belongs to this
    // pass.
    if (const std::int64_t simplified = m_counts.*m_rules.step.simplified(); simplified > 0)
        m_ctx.reporter.classMessage(m_fc.ItemFullName(), MessageKind::Info,
                                    simplifiedMessage(m_fc.ClassAliasName(), m_rules.step.pass, simplified,
                                                      m_rules.maxPoints, m_largestDeviation));
    if (m_counts.tracksSplit > 0)
        m_ctx.reporter.classMessage(m_fc.ItemFullName(), MessageKind::Info,
                                    splitMessage(m_fc.ClassAliasName(), m_counts.tracksSplit, m_rules.trackPieceLimit,
                                                 m_counts.splitPieces));
    // Fitted to a receiver's name length, each class says what it cut; the
    // run's total is said as for --max-name-length.
    if (m_ctx.options.limits.nameLength && m_counts.namesShortened > 0)
        m_ctx.reporter.classMessage(m_fc.ItemFullName(), MessageKind::Info,
                                    namesCutMessage(m_fc.ClassAliasName(), m_counts.namesShortened, m_rules.nameLength));
    // Unprojectable points add up over passes, since each pass writes different points.
    f.pointsLeftOut += m_counts.pointsLeftOut;
    // The first failure across all passes is kept.
    if (f.failure.empty()) {
        f.failure = m_failure;
        f.failureNumber = m_failureNumber;
    }
    for (const auto& [code, count] : m_unsupported)
        f.unsupported[code] += count;
    // Every pass reads every record, so each pass meets the same damage.
    FeatureCursor::Damage damage = std::exchange(m_damage, {});
    // Records skipped when reading by record number are joined with those the cursor met itself.
    damage.add(cursor.takeDamage());
    // Taking the largest count rather than the sum keeps a record from being counted once per
    // pass: three passes each meeting 2 damaged records report 2.
    if (damage.records > f.damaged) {
        f.damaged = damage.records;
        f.damage = std::move(damage.first);
        f.damageNumber = damage.firstNumber;
    }
    // The same GDAL note from several passes is kept only once.
    for (const auto& m : gdal.messages())
        if (std::find(f.gdalNotes.begin(), f.gdalNotes.end(), m.text) == f.gdalNotes.end())
            f.gdalNotes.push_back(m.text);
    f.gdalNotesDropped = std::max(f.gdalNotesDropped, gdal.dropped());
    // Earlier passes only accumulate.
    if (!m_rules.step.last)
        return;
    // exchange empties the findings, so nothing is carried into another class.
    report(std::exchange(f, {}));
}

void ClassDelivery::report(const ClassFindings& f)
{
    const std::string alias = m_fc.ClassAliasName();
    // The message shows the first failure's number and reason as the example for the whole count.
    if (f.pointsLeftOut > 0)
        warn(pointsLeftOutMessage(alias, f.pointsLeftOut, f.failureNumber, f.failure));
    if (f.damaged > 0)
        warn(damagedRecordsMessage(alias, f.damaged, f.damageNumber, f.damage));
    for (const auto& [code, count] : f.unsupported)
        warn(unsupportedFeaturesMessage(code, count, alias));
    if (!f.gdalNotes.empty())
        warn(readingMessage(m_fc.ItemFullName(), messageSummary(f.gdalNotes, f.gdalNotesDropped)));
}

} // namespace fc2gpx
