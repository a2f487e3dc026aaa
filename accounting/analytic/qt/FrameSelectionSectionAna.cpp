// The section selection frame (see FrameSelectionSectionAna.h).
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"

#include <QEvent>
#include <QGridLayout>

#include <memory>

#include "accounting/Analytique.h"
#include "accounting/analytic/SelectionSectionsAna.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// Runs a three-level section picker: Charger fills the lists from SECTION_ANA and shows the saved
// choice, the operator types or searches, and the host reads the trimmed codes back.
// ControlerNiveau is the one check, reached when an edit is finished and again from
// ControleSaisies. AppliquerActivation enables the controls without touching the texts, so a
// disabled level still holds, checks and returns its code.
TFrameSelectionSectionAna::TFrameSelectionSectionAna(QWidget* Parent) : QFrame(Parent) {
  setObjectName("FrameSelectionSectionAna");
  auto* grille = new QGridLayout(this);
  for (int n = 0; n < 3; ++n) {
    const size_t i = static_cast<size_t>(n);
    Libelles[i] = new QLabel(QString("Niveau %1").arg(n + 1), this);
    Libelles[i]->setObjectName(QString("LabelN%1").arg(n + 1));
    Listes[i] = new TEditListe(this);
    Listes[i]->setObjectName(QString("EditListeN%1").arg(n + 1));
    Listes[i]->setProperty("Tag", n + 1);
    Listes[i]->setToolTip("F4 pour ouvrir ou fermer la liste");
    Listes[i]->AutoriserMeta = true;
    Listes[i]->Filtrer = true;
    Listes[i]->PreSelectionAuto = true;
    Listes[i]->installEventFilter(this);
    grille->addWidget(Libelles[i], 0, n);
    grille->addWidget(Listes[i], 1, n);
    // n is captured by value because the loop variable is gone when the signal comes: the middle
    // list, n = 1, checks level 2.
    connect(Listes[i], &QLineEdit::editingFinished, this, [this, n] { ControlerNiveau(n + 1); });
  }
  XPBitBtnRecherche = new QPushButton("...", this);
  XPBitBtnRecherche->setObjectName("XPBitBtnRecherche");
  XPBitBtnRecherche->setToolTip("Recherche de section analytique");
  XPBitBtnEffacer = new QPushButton(this);
  XPBitBtnEffacer->setObjectName("XPBitBtnEffacer");
  XPBitBtnEffacer->setToolTip("Effacer la sélection");
  grille->addWidget(XPBitBtnRecherche, 1, 3);
  grille->addWidget(XPBitBtnEffacer, 1, 4);
  connect(XPBitBtnRecherche, &QPushButton::clicked, this, [this] { Rechercher(); });
  connect(XPBitBtnEffacer, &QPushButton::clicked, this, [this] { EffacerSelection(); });
}

// Niveau counts from 0 here but from 1 in ControlerNiveau.
std::string TFrameSelectionSectionAna::Ana(size_t Niveau) const { return Trim(Listes[Niveau]->Texte()); }

void TFrameSelectionSectionAna::Charger() {
  EffacerSelection();
  for (int n = 1; n <= 3; ++n) Libelles[static_cast<size_t>(n - 1)]->setText(QString::fromStdString(LibelleNiveauAna(n)));
  if (!SectionsAnalytique.empty()) {
    size_t debut = 0;
    // "A//C" gives "A", an empty level 2 and "C". "A/B" ends with debut at 4, beyond the size 3,
    // where substr would throw; level 3 stays cleared. A fourth part is ignored.
    for (size_t i = 0; i < 3 && debut <= SectionsAnalytique.size(); ++i) {
      const size_t fin = std::min(SectionsAnalytique.find('/', debut), SectionsAnalytique.size());
      Listes[i]->setText(QString::fromStdString(SectionsAnalytique.substr(debut, fin - debut)));
      debut = fin + 1;
    }
  }
  // Every code used at a level, whatever its parents.
  for (int n = 1; n <= 3; ++n) {
    std::vector<std::string> codes;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT DISTINCT SEC_N%d FROM SECTION_ANA ORDER BY SEC_N%d", n, n));
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = Trim(q->FieldByName(Format("SEC_N%d", n)).AsString());
      // Trimming can make equal two neighbours that DISTINCT kept apart; comparing with the last
      // code alone relies on the query's ORDER BY.
      if (!code.empty() && (codes.empty() || codes.back() != code)) codes.push_back(code);
    }
    Listes[static_cast<size_t>(n - 1)]->SetListeCode(codes);
  }
  SectionsAnalytique.clear();
  AppliquerActivation();
}

void TFrameSelectionSectionAna::SetActiverGestionAna(bool Valeur) {
  FActiverGestionAna = Valeur;
  AppliquerActivation();
}

void TFrameSelectionSectionAna::AppliquerActivation() {
  Listes[0]->setEnabled(FActiverGestionAna);
  XPBitBtnRecherche->setEnabled(FActiverGestionAna);
  XPBitBtnEffacer->setEnabled(FActiverGestionAna);
  // With two levels the first two lists open; the third needs exactly 3.
  const int32_t niveaux = FActiverGestionAna ? NombreNiveauxAna() : 0;
  Listes[1]->setEnabled(FActiverGestionAna && niveaux > 1);
  Listes[2]->setEnabled(FActiverGestionAna && niveaux == 3);
}

void TFrameSelectionSectionAna::EffacerSelection() {
  for (TEditListe* l : Listes) l->clear();
}

bool TFrameSelectionSectionAna::ControlerNiveau(int Niveau) {
  TEditListe* liste = Listes[static_cast<size_t>(Niveau - 1)];
  const std::string texte = Trim(liste->Texte());
  std::string refus;
  if (liste->AutoriserMeta) {
    if (!ChoixSectionAnaValide(texte)) refus = "Le choix de la section analytique comporte une erreur de saisie";
  } else if (!texte.empty()) {
    // Without wildcards the code must exist at this level, under any parent: "B" passes beneath
    // "A" even if it is only used beneath "D". An empty text is accepted without a query.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT COUNT(*) AS NB FROM SECTION_ANA WHERE SEC_N%d = ", Niveau) +
                           KELValSQLJet::Instance().Texte(texte));
    if (q->FieldByName("NB").AsInteger() == 0) refus = Format("Le code section \"%s\" n'existe pas !", texte);
  }
  if (refus.empty()) return true;
  // Emptied before the message: should the box take the focus and editingFinished come again, the
  // check meets an empty text, not the refused one.
  liste->clear();
  liste->setFocus();
  AfficherMessage(refus, mtWarning, mbOKSeul);
  return false;
}

// Also covers texts set by Charger or Rechercher, since setText does not emit editingFinished.
bool TFrameSelectionSectionAna::ControleSaisies() {
  for (int n = 1; n <= 3; ++n)
    if (!ControlerNiveau(n)) return false;
  return true;
}

void TFrameSelectionSectionAna::Rechercher() {
  // Generic because the two search windows are distinct types sharing N1 to N3 and Executer. The
  // fields carry the current codes in and the result out, and are written back whatever the
  // outcome of Executer.
  const auto mettre = [this](auto& Recherche) {
    Recherche.N1 = Ana(0);
    Recherche.N2 = Ana(1);
    Recherche.N3 = Ana(2);
    Recherche.Executer();
    Listes[0]->setText(QString::fromStdString(Recherche.N1));
    Listes[1]->setText(QString::fromStdString(Recherche.N2));
    Listes[2]->setText(QString::fromStdString(Recherche.N3));
  };
  if (AnalytiqueHierarchique()) {
    TRechSectionAna recherche;
    mettre(recherche);
  } else {
    TRechSectionAnaNonHierarchique recherche;
    mettre(recherche);
  }
}

}  // namespace kel
