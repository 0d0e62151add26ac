#pragma once
#include "platform/web/DocumentSnapshot.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class FieldSpeaker;

// Makes the controls of the page shown talk. For the current document it
// keeps one speaker per supported form element (in document order, one slot
// per element, empty for unsupported kinds) and the page's anchors last
// wrapped, each spoken by a link speaker when it has an event. Element
// events of the page are routed to the speakers holding the element's id;
// every phrase they compose leaves through the one signal `said`.
class FormFields : public QObject {
    Q_OBJECT
public:
    explicit FormFields(QObject* parent = nullptr);
    ~FormFields() override;

    // Rebuilds the form speakers for the document and remembers it as Doc.
    // Pending events run before each element; a rebuild started meanwhile
    // takes over and this one stops.
    void resetStructure(const DocumentSnapshot& document);
    // Wraps the anchors among the page's links in place of the last ones,
    // when the page has forms (none otherwise).
    void wrapLinks(QVector<ElementInfo> links);
    // The wrapped link at this index is named by its picture's text.
    void nameFromImage(int link, const QString& text);
    // The text read out of the picture of the page's button with this
    // element id, empty when there is none: a button with no name of its
    // own says it as it takes the focus ("SUBSCRIBE, button, text from
    // image").
    using PictureNames = std::function<QString(const QString& id)>;
    void setPictureNames(PictureNames names) { m_pictureNames = std::move(names); }
    // Raises `said` with the phrase (an empty phrase raises nothing).
    void say(const QString& phrase);
    // The document given to the last resetStructure (empty before the first).
    const DocumentSnapshot& document() const;

    // Inspection: the form slots (null for skipped elements) and links.
    int formSlotCount() const { return int(m_formSpeakers.size()); }
    const FieldSpeaker* formSlot(int index) const;
    int linkCount() const;
    bool pageHasForms() const { return m_pageHasForms; }

public slots:
    // One focus, key-up or change of a page element: the speakers holding
    // that element handle it; an id no current speaker holds does nothing.
    void handleElementEvent(const ElementEvent& event);

signals:
    // One spoken phrase from a speaker.
    void said(const QString& phrase);

private:
    std::shared_ptr<const DocumentSnapshot> m_doc;
    std::vector<std::shared_ptr<FieldSpeaker>> m_formSpeakers;
    // The links wrapped: a page may have a hundred thousand, and a speaker
    // is made only for the one an event is about.
    QVector<ElementInfo> m_links;
    quint64 m_linksWrapped = 0;
    // Controls outside every form (and the page's buttons), given a speaker
    // at their first event and kept for the page: a text field's typing
    // reads on from its last state. A page cannot make them grow without
    // end: past kMaxLooseSpeakers they start anew.
    QHash<QString, std::shared_ptr<FieldSpeaker>> m_looseSpeakers;
    static constexpr qsizetype kMaxLooseSpeakers = 256;
    PictureNames m_pictureNames;
    bool m_pageHasForms = false;
    quint64 m_generation = 0;
};
