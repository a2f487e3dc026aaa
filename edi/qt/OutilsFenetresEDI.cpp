/*
 * Builds the named controls of the filing windows, recognises their "Continuer" key and fills the
 * tags of a client mail from the open dossier's row.
 */
#include "edi/qt/OutilsFenetresEDI.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"

namespace kel::edi {

QLineEdit* ChampFenetreEDI(QWidget* Parent, const char* Nom, int Longueur) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  // A limit of 0 would block all typing in Qt, so 0 leaves the default limit in place.
  if (Longueur > 0) e->setMaxLength(Longueur);
  return e;
}

QCheckBox* CaseFenetreEDI(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* c = new QCheckBox(QString::fromUtf8(Texte), Parent);
  c->setObjectName(Nom);
  return c;
}

bool ToucheContinuerEDI(const QKeyEvent& Event, int Reglage) {
  const int touche = Reglage == 123 ? Qt::Key_F12 : Qt::Key_F2;
  // Other modifiers are not looked at: Ctrl+Shift+F2 counts as Ctrl+F2.
  return (Event.modifiers() & Qt::ControlModifier) && Event.key() == touche;
}

void RemplacerBalisesMailEDI(std::string& T, std::vector<std::pair<std::string, std::string>> Balises) {
  if (!T.empty() && T.back() == '\0') T.pop_back();
  const KELValSQL& l = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_RS, DOS_SIREN, ADR_CODE FROM DOSSIER WHERE (CAB_CODE = " + l.Texte(CodeCabinetEnCours()) +
                         ") AND (DOS_CODE = " + l.Texte(CodeDossierEnCours()) + ")");
  // Without a dossier row this tag is replaced by nothing, while "[SIREN]" and "[CODE_DOS_QUIB]"
  // stay in the text as written.
  Balises.push_back({"[RAISON_SOCIALE]", d->Eof() ? std::string() : d->FieldByName("DOS_RS").AsString()});
  Balises.push_back({"[CODE_DOS_PRAXOVA]", CodeDossierEnCours()});
  if (!d->Eof()) {
    Balises.push_back({"[SIREN]", d->FieldByName("DOS_SIREN").AsString()});
    Balises.push_back({"[CODE_DOS_QUIB]", d->FieldByName("ADR_CODE").AsString()});
  }
  // Each pass works on the result of the one before, so a tag inside a window's value is replaced
  // too if it comes later in the list.
  for (const auto& [balise, valeur] : Balises) T = StringReplace(T, balise, valeur, rfReplaceAll);
}

}  // namespace kel::edi
