/*
 * Builds the two document links as left-aligned buttons in one column. The buttons belong to
 * parent, but the column is not yet in any layout, so the caller has to add it to one.
 */
#include "screens/account/document_links.h"

#include "screens/kit/widgets.h"

namespace account {

DocumentLinks MakeDocumentLinks(QWidget* parent) {
    DocumentLinks links;
    links.privacy = kit::TextButton(parent, txt::PrivacyPolicy_471, "link");
    links.service = kit::TextButton(parent, txt::ServiceAgreement_472, "link");
    links.column = kit::Column(0);
    links.column->addWidget(links.privacy, 0, Qt::AlignLeft);
    links.column->addWidget(links.service, 0, Qt::AlignLeft);
    return links;
}

}  // namespace account
