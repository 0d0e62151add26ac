#include "forms/FormFields.h"

#include "forms/ButtonSpeaker.h"
#include "forms/FieldSpeaker.h"
#include "forms/InputSpeaker.h"
#include "forms/LinkSpeaker.h"
#include "forms/RoleStateSpeaker.h"
#include "forms/SelectSpeaker.h"
#include "forms/TextAreaSpeaker.h"
#include "platform/MessageBox.h"
#include "platform/PendingEvents.h"

#include <QPointer>
#include <algorithm>
#include <exception>

namespace {
template <typename Speaker>
std::shared_ptr<FieldSpeaker> makeSpeaker(const ElementInfo& element,
                                          FormFields* collection)
{
    auto speaker = std::make_shared<Speaker>();
    speaker->initialize(element, collection);
    return speaker;
}

std::shared_ptr<FieldSpeaker> speakerFor(const ElementInfo& element,
                                         FormFields* collection)
{
    if (element.typeName == QLatin1String("HTMLInputElement"))
        return makeSpeaker<InputSpeaker>(element, collection);
    if (element.typeName == QLatin1String("HTMLSelectElement"))
        return makeSpeaker<SelectSpeaker>(element, collection);
    if (element.typeName == QLatin1String("HTMLTextAreaElement"))
        return makeSpeaker<TextAreaSpeaker>(element, collection);
    // The null result leaves an unsupported element's slot empty, so later slots keep their
    // positions.
    return nullptr;
}

// A button the page gives no name: its own text, label and value are empty
// (an <input type="image"> names itself by its alt text in the label).
bool unnamedButton(const ElementInfo& element)
{
    const bool button = element.typeName == QLatin1String("HTMLButtonElement")
                        || (element.typeName == QLatin1String("HTMLInputElement")
                            && element.type.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0);
    return button && element.label.trimmed().isEmpty() && element.value.trimmed().isEmpty()
           && element.innerText.trimmed().isEmpty();
}

bool isAnchor(const ElementInfo& link)
{
    return link.typeName == QLatin1String("HTMLAnchorElement");
}

QString describe(const std::exception& e)
{
    return QString::fromLocal8Bit(e.what());
}
}

FormFields::FormFields(QObject* parent)
    : QObject(parent), m_doc(std::make_shared<DocumentSnapshot>())
{
}

FormFields::~FormFields() = default;

void FormFields::resetStructure(const DocumentSnapshot& document)
{
    try {
        // The walk holds its own copy: a rebuild started inside it replaces
        // m_doc without pulling the document from under this one.
        const auto doc = std::make_shared<const DocumentSnapshot>(document);
        m_doc = doc;
        m_formSpeakers.clear();
        m_looseSpeakers.clear();
        m_pageHasForms = !doc->forms.isEmpty();
        const quint64 generation = ++m_generation;
        const QPointer<FormFields> self(this);

        for (const FormInfo& form : doc->forms) {
            const size_t first = m_formSpeakers.size();
            m_formSpeakers.resize(first + size_t(form.elements.size()));
            for (qsizetype i = 0; i < form.elements.size(); ++i) {
                PendingEvents::run();
                if (!self || generation != m_generation)
                    return;
                m_formSpeakers[first + size_t(i)] = speakerFor(form.elements.at(i), this);
            }
        }
    } catch (const std::exception& e) {
        MessageBox::show(nullptr, nullptr, QMessageBox::Critical,
                         tr("ResetStructure Error: %1").arg(describe(e)));
    }
}

void FormFields::wrapLinks(QVector<ElementInfo> links)
{
    // Every page's links speak as they take the focus, with forms or without.
    ++m_linksWrapped;
    m_links = std::move(links);
}

void FormFields::nameFromImage(int link, const QString& text)
{
    if (link < 0 || link >= m_links.size())
        return;
    m_links[link].innerText = text;
    m_links[link].nameFromImage = true;
}

int FormFields::linkCount() const
{
    return int(std::count_if(m_links.cbegin(), m_links.cend(), isAnchor));
}

void FormFields::say(const QString& phrase)
{
    if (phrase.isEmpty())
        return;
    try {
        emit said(phrase);
    } catch (const std::exception& e) {
        MessageBox::show(nullptr, nullptr, QMessageBox::Critical,
                         tr("Form Say Error: %1").arg(describe(e)));
    }
}

const DocumentSnapshot& FormFields::document() const
{
    // The constructor sets an empty snapshot, so there is something to return before the first
    // resetStructure. The reference holds only until the next rebuild replaces m_doc.
    return *m_doc;
}

const FieldSpeaker* FormFields::formSlot(int index) const
{
    if (index < 0 || index >= formSlotCount())
        return nullptr;
    return m_formSpeakers[size_t(index)].get();
}

void FormFields::handleElementEvent(const ElementEvent& event)
{
    const QString& id = event.element.id;
    if (id.isEmpty())
        return;
    if (event.kind == ElementEvent::Kind::Focus && m_pictureNames && unnamedButton(event.element)) {
        const QString text = m_pictureNames(id);
        if (!text.isEmpty()) {
            say(tr("%1, button, text from image").arg(text));
            return;
        }
    }
    // Speaking can let pending events run (the text pane does), and those may
    // rebuild the lists; so the targets are gathered first and each is asked
    // again whether it is still held before it handles the event.
    std::vector<std::weak_ptr<FieldSpeaker>> targets;
    for (const auto& speaker : m_formSpeakers)
        if (speaker && speaker->elementId() == id)
            targets.push_back(speaker);
    // A link's speaker is made for its event; it speaks only while the links
    // it came from are still the ones wrapped.
    std::vector<std::shared_ptr<LinkSpeaker>> links;
    for (const ElementInfo& link : std::as_const(m_links)) {
        if (link.id == id && isAnchor(link)) {
            links.push_back(std::make_shared<LinkSpeaker>());
            links.back()->initialize(link, this);
        }
    }
    // A control no form holds, a page's button, and a control made from a
    // role alone speak too.
    const bool button = event.element.typeName == QLatin1String("HTMLButtonElement")
        || event.element.role == QLatin1String("button");
    const bool roleState = !button && !event.element.role.isEmpty();
    if (targets.empty() && (button || roleState || event.element.outsideForm)) {
        auto loose = m_looseSpeakers.constFind(id);
        if (loose == m_looseSpeakers.cend()) {
            std::shared_ptr<FieldSpeaker> made = button ? makeSpeaker<ButtonSpeaker>(event.element, this)
                : roleState ? makeSpeaker<RoleStateSpeaker>(event.element, this)
                            : speakerFor(event.element, this);
            if (made) {
                if (m_looseSpeakers.size() >= kMaxLooseSpeakers)
                    m_looseSpeakers.clear();
                loose = m_looseSpeakers.insert(id, std::move(made));
            }
        }
        if (loose != m_looseSpeakers.cend())
            targets.push_back(loose.value());
    }
    const QPointer<FormFields> self(this);
    const quint64 wrapped = m_linksWrapped;
    for (const auto& target : targets)
        if (const auto speaker = target.lock())
            speaker->handleEvent(event);
    for (const auto& link : links)
        if (self && m_linksWrapped == wrapped)
            link->handleEvent(event);
}
