// The selection windows' shared helpers (see OutilsSelectionEdition.h).
#include "accounting/ledgers/qt/OutilsSelectionEdition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel::ledgers {

// Gives the selection windows their common parts: saved field texts, account and grouping code
// choices, collaborator lists and ready-made controls. Field texts are kept in INFOS_FENETRE as
// one "name = text" row per field, written by EnregistrerEditsFenetre and read back here. The link
// between the two is the Qt object name, so renaming a control loses its saved text. The control
// builders set those names and leave the placing of fields to the caller.
void RestaurerEditsFenetre(QWidget& Fenetre, const std::string& NomFenetre) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = " + KELValSQLJet::Instance().Texte(NomFenetre));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string info = q->FieldByName("IF_INFO").AsString();
    // Splits at the first '=', so a text may contain others: "EditA = x=y" gives the name "EditA"
    // and the text "x=y".
    const size_t egal = info.find('=');
    if (egal == std::string::npos) continue;
    auto* cible = Fenetre.findChild<QLineEdit*>(QString::fromStdString(Trim(info.substr(0, egal))));
    // A row whose field no longer exists in the window is skipped.
    if (cible != nullptr) cible->setText(QString::fromStdString(Trim(info.substr(egal + 1))));
  }
}

void EnregistrerEditsFenetre(const std::string& NomFenetre, const std::vector<QLineEdit*>& Edits) {
  // Removes the window's old rows first, so saving twice doesn't duplicate them; with an empty
  // Edits, nothing stays saved.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM INFOS_FENETRE WHERE IF_FENETRE = " + KELValSQLJet::Instance().Texte(NomFenetre));
  for (QLineEdit* e : Edits)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (" + KELValSQLJet::Instance().Texte(NomFenetre) +
                                           ", " + KELValSQLJet::Instance().Texte(e->objectName().toStdString() + " = " + e->text().toStdString()) +
                                           ")");
}

bool RegroupementExiste(const std::string& Code) {
  return !KELBdd::CreerRequete("DB_D_COMPTA", "SELECT REG_CODE FROM REGROUPEMENT WHERE REG_CODE = " + KELValSQLJet::Instance().Texte(Code))
              ->IsEmpty();
}

bool ChoisirListeComptes(int Categorie, std::string& Liste) {
  TSelectionCompte selection;
  // Category 0 means customers, and any other value means suppliers.
  selection.TypeCompte = Categorie == 0 ? tscClients : tscFournisseurs;
  selection.TypeRetour = tsrSqlIn;
  if (!selection.Executer(Liste)) return false;
  // Replaces what Executer put in Liste with the selection's ListeMemo; when Executer returns
  // false, this is not reached.
  Liste = selection.ListeMemo;
  return true;
}

// Both conditions are needed: even in a cabinet that has the client, the panel is for the
// cabinet's own dossier alone.
bool PanneauCollaborateursCabinet() { return CabinetAvecClientQuib(CodeCabinetEnCours()) && CodeDossierEnCours() == CodeDossierCabinet(); }

TStringList CollaborateursNiveauCabinet(int Niveau) { return CollaborateursNiveauQuib(Niveau, CodeCabinetEnCours()); }

void RemplirNiveauxCollaborateurs(QComboBox& Types, const std::function<bool(TStringList& Niveaux)>& Terminologie) {
  Types.clear();
  TStringList niveaux;
  // Calling an empty std::function throws, hence the first test. If Terminologie is empty or
  // returns false, the list stays empty and the index is -1.
  if (Terminologie && Terminologie(niveaux))
    for (const std::string& n : niveaux) Types.addItem(QString::fromStdString(n));
  Types.setCurrentIndex(Types.count() > 0 ? 0 : -1);
}

// Level 0 or below empties and hides the list; a positive level without names leaves it visible
// but empty, with index -1.
void RemplirCollaborateurs(QComboBox& Noms, int Niveau, const std::function<TStringList(int Niveau)>& Collaborateurs) {
  Noms.clear();
  if (Niveau > 0 && Collaborateurs)
    for (const std::string& n : Collaborateurs(Niveau)) Noms.addItem(QString::fromStdString(n));
  Noms.setCurrentIndex(Noms.count() > 0 ? 0 : -1);
  Noms.setVisible(Niveau > 0);
}

// The box is a child of the window and owns the returned layout, so the caller fills it and must
// not delete it.
QGridLayout* TControlesSelection::Groupe(const char* Titre) const {
  auto* g = new QGroupBox(QString::fromStdString(Titre), &Fenetre);
  Principal.addWidget(g);
  return new QGridLayout(g);
}

QLineEdit* TControlesSelection::Edit(const char* Nom, const char* Texte) const {
  auto* e = new QLineEdit(QString::fromStdString(Texte), &Fenetre);
  e->setObjectName(Nom);
  return e;
}

QCheckBox* TControlesSelection::Case(const char* Nom, const char* Texte) const {
  auto* c = new QCheckBox(QString::fromStdString(Texte), &Fenetre);
  c->setObjectName(Nom);
  return c;
}

// Takes its parent as an argument because Qt makes radio buttons exclusive among those sharing a
// parent; two independent choices need two parents.
QRadioButton* TControlesSelection::Radio(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* r = new QRadioButton(QString::fromStdString(Texte), Parent);
  r->setObjectName(Nom);
  return r;
}

int JoursIntervalle(const QLineEdit* Edit) {
  const std::string t = Trim(Edit->text().toStdString());
  // The three-character limit keeps the result within 0 to 999 and std::stoi from overflowing:
  // "030" gives 30, while "", "-5" and "1000" give -1.
  if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(t);
}

void ChoisirRegroupement(QLineEdit& Cible, const char* Colonne) {
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  // REG_LIBELLE has to stay in the SELECT, since the choice window's extra column below names it.
  requete.SetSQL("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE");
  requete.Open();
  ChoisirCodeDansEdit(requete, Cible, "Choix d'un code regroupement", Colonne, ecUpperCase, 20, {{"REG_LIBELLE", "Libellé"}});
}

QHBoxLayout* BoutonsSelectionEdition(QWidget& Fenetre, const char* TexteApercu, bool ApercuDefaut, QPushButton*& Apercu,
                                     QPushButton*& Fermer, TBoutonImprimer*& Imprimer, bool ImprimerAvantFermer) {
  // Created without a parent: the caller has to add it to the window's layout, which then takes
  // ownership.
  auto* boutons = new QHBoxLayout;
  Apercu = new QPushButton(TexteApercu, &Fenetre);
  Apercu->setObjectName("BitBtnApercu");
  if (ApercuDefaut) Apercu->setDefault(true);
  boutons->addWidget(Apercu);
  // Called on exactly one of the two paths below, so Fermer is always set. False for
  // ImprimerAvantFermer gives preview, close, print; true gives preview, print, close. Qt's
  // default tab order follows creation order, so it matches.
  const auto fermer = [&] {
    Fermer = new QPushButton("&Fermer", &Fenetre);
    Fermer->setObjectName("BitBtnFermer");
    boutons->addWidget(Fermer);
  };
  if (!ImprimerAvantFermer) fermer();
  Imprimer = new TBoutonImprimer(&Fenetre);
  Imprimer->setObjectName("BoutonImprimer");
  Imprimer->setText("&Imprimer...");
  boutons->addWidget(Imprimer);
  if (ImprimerAvantFermer) fermer();
  return boutons;
}

}  // namespace kel::ledgers
