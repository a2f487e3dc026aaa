// What the partners' windows share: their buttons, never the dialog's default (Enter in an edit presses none), and
// the reading of their edits.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>

#include "foundation/Conversions.h"

namespace kel::associesqt {

inline QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

// An edit's text, and its whole number (0 when blank or not a number).
inline std::string Texte(const QLineEdit* Edit) { return Edit->text().toStdString(); }
inline int32_t EntierEdit(const QLineEdit* Edit) {
  const std::string t = Trim(Texte(Edit));
  return t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(t);
}

// A number typed with a comma or a point; 0 when blank or unreadable.
double ReelEdit(const QLineEdit* Edit);
// An amount in the local form with Decimales decimals.
QString Montant(double Valeur, int Decimales);
// A chooser over the rows of a query on Alias: Code (and Libelle, the EDI_LIB column, when given) of the chosen row;
// false on Cancel.
bool ChoisirLigne(const std::string& Alias, const std::string& Requete, const char* Champ, std::string& Code,
                  std::string* Libelle);

}  // namespace kel::associesqt
