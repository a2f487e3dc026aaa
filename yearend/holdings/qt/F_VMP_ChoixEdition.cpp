// The choice of the securities statement (see F_VMP_ChoixEdition.h).
#include "yearend/holdings/qt/F_VMP_ChoixEdition.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "yearend/holdings/qt/F_EditionVMP.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

namespace {

// The lowest and highest category in the register, trimmed, in the order of the SQL text
// comparison: with ACTIONS, OBLIG and SICAV it gives {ACTIONS, SICAV}. An empty register gives two
// empty strings, which Activer then puts in the fields.
std::pair<std::string, std::string> BornesCategories() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT Min(VMP_CATEG) AS DEB, Max(VMP_CATEG) AS FIN FROM VMP");
  q->First();
  // An aggregate without GROUP BY returns one row even over an empty table, with null in it, so
  // Eof alone would not detect an empty register. Min and Max are null together, hence the single
  // test on the first field.
  if (q->Eof() || q->Fields()[0]->IsNull()) return {};
  return {Trim(q->Fields()[0]->AsString()), Trim(q->Fields()[1]->AsString())};
}


}  // namespace

// Widgets are created before the connections because the handlers reach them through the members.
// They take this window as parent, so Qt deletes them with it. ApresCreation comes last, once the
// names and layouts are in place.
TFormVMP_ChoixEdition::TFormVMP_ChoixEdition(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVMP_ChoixEdition");
  setWindowTitle(QString::fromUtf8("Edition valeurs mobilières de placement"));
  EditDebut = new QLineEdit(this);
  EditDebut->setObjectName("EditDebut");
  EditFin = new QLineEdit(this);
  EditFin->setObjectName("EditFin");
  BitBtnChoixDebut = BoutonFiche(this, "BitBtnChoixDebut", "...");
  BitBtnChoixFin = BoutonFiche(this, "BitBtnChoixFin", "...");
  CheckBoxToutes = new QCheckBox(QString::fromUtf8("Toutes les valeurs mobilières de placement "), this);
  CheckBoxToutes->setObjectName("CheckBoxToutes");
  CheckBoxDetailCession = new QCheckBox(QString::fromUtf8("Affichage du calcul des cessions"), this);
  CheckBoxDetailCession->setObjectName("CheckBoxDetailCession");
  CheckBoxDetailCession->setToolTip(QString::fromUtf8(
      "Cette option permet pour chaque ligne de cession d'afficher une ligne supplémentaire, en grisée, qui comportera la date "
      "du ou des achats correspondants, la différence de prix, et la plus ou moins-value de cession."));
  CheckBoxHistorique = new QCheckBox(QString::fromUtf8("Ne pas afficher l'historique"), this);
  CheckBoxHistorique->setObjectName("CheckBoxHistorique");
  CheckBoxHistorique->setToolTip(QString::fromUtf8(
      "Cette option permet de ne pas afficher les lignes d'achat et de cession antérieures à une cession amenant le nombre de "
      "titres restants à zéro.\r\nCe qui permet de visualiser les seuls titres restants.\r\n\r\nDu fait de ne pas afficher "
      "l'intégralité des mouvements, ce type d'édition n'affiche pas les +/- value de cession, ni le solde théorique du "
      "compte, ni les +/-value latente.\r\nSeule une édition complète permet d'afficher ces informations."));
  BitBtnImprimer = new TBoutonImprimer(this);
  BitBtnImprimer->setObjectName("BitBtnImprimer");
  BitBtnImprimer->setText("&Imprimer");
  BitBtnApercu = BoutonFiche(this, "BitBtnApercu", "&Aperçu...");
  BitBtnFermer = BoutonFiche(this, "BitBtnFermer", "&Fermer");
  // toggled is emitted only when the state really changes, so code that sets the box and needs the
  // fields refreshed must also call Activer itself.
  connect(CheckBoxToutes, &QCheckBox::toggled, this, [this] { Activer(); });
  connect(BitBtnChoixDebut, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Choisir(EditDebut); }); });
  connect(BitBtnChoixFin, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Choisir(EditFin); }); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { LancerEdition(); }); });
  // The printer is chosen first; the statement is then read and printed, or said empty.
  BitBtnImprimer->OnClick = [this](TBoutonImprimer& B) {
    // Built at the first click and kept for later ones: the button receives a bare pointer to its
    // report, so the form has to outlive this handler. It has no parent; the unique_ptr is its
    // sole owner.
    if (!FImpression) FImpression = std::make_unique<TFormEditionVMP>();
    B.QuickReport = &FImpression->Rapport();
  };
  // Uses FImpression without testing it, so OnClick must have run before. Imprimer is captured by
  // reference, so the action has to finish before this callback returns.
  BitBtnImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    // Refused until proven otherwise: if the loading or Previsualiser throws, the assignment below
    // is never reached and nothing is printed.
    Imprimer = false;
    ExecuterActionFenetre([this, &Imprimer] {
      Charger(*FImpression);
      Imprimer = FImpression->Previsualiser(false);
    });
  };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QString::fromUtf8("Début"), this), 0, 0);
  g->addWidget(EditDebut, 0, 1);
  g->addWidget(BitBtnChoixDebut, 0, 2);
  g->addWidget(new QLabel("Fin", this), 1, 0);
  g->addWidget(EditFin, 1, 1);
  g->addWidget(BitBtnChoixFin, 1, 2);
  auto* b = new QHBoxLayout;
  b->addStretch();
  // The element type is spelled out because the list mixes TBoutonImprimer* and QPushButton*, from
  // which no common type would be deduced.
  for (QPushButton* p : std::initializer_list<QPushButton*>{BitBtnImprimer, BitBtnApercu, BitBtnFermer}) b->addWidget(p);
  auto* l = new QVBoxLayout(this);
  l->addLayout(g);
  for (QCheckBox* c : {CheckBoxToutes, CheckBoxDetailCession, CheckBoxHistorique}) l->addWidget(c);
  l->addLayout(b);
  ApresCreation();
}

// A given category is looked up before any widget is touched, so an unknown one throws with the
// choice unchanged and the window not shown. A known one becomes both bounds: OBLIG gives a
// statement from OBLIG to OBLIG.
void TFormVMP_ChoixEdition::AfficherFeuille(const std::string& CategVMP) {
  if (CategVMP.empty()) {
    CheckBoxToutes->setChecked(true);
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT VMP_CODE FROM VMP WHERE VMP_CATEG = " + KELValSQLJet::Instance().Texte(CategVMP));
    q->First();
    if (q->Eof()) throw EGestion(Format("La catégorie \"%s\" n'a pas été trouvée !", CategVMP.c_str()));
    CheckBoxToutes->setChecked(false);
    EditDebut->setText(QString::fromStdString(CategVMP));
    EditFin->setText(QString::fromStdString(CategVMP));
  }
  // Needed even after setChecked, which signals nothing when the box already had that state. With
  // the box still ticked from an earlier showing, this call is what reads the bounds again.
  Activer();
  ExecuterModal(*this);
}

// CheckBoxToutes is left alone here, since AfficherFeuille has set it before the window is shown.
void TFormVMP_ChoixEdition::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  CheckBoxDetailCession->setChecked(false);
  CheckBoxHistorique->setChecked(false);
}

// Ticked, the two bounds are overwritten with the register's extremes and locked. Unticked, the
// texts stay as they are and become the starting point for a narrower choice.
void TFormVMP_ChoixEdition::Activer() {
  const bool toutes = CheckBoxToutes->isChecked();
  if (toutes) {
    const auto [deb, fin] = BornesCategories();
    EditDebut->setText(QString::fromStdString(deb));
    EditFin->setText(QString::fromStdString(fin));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{EditDebut, EditFin, BitBtnChoixDebut, BitBtnChoixFin}) w->setEnabled(!toutes);
}

// The list has one row per security, so a category holding three securities appears three times;
// whichever row is picked, only its category is kept. A null result leaves the field as it was.
void TFormVMP_ChoixEdition::Choisir(QLineEdit* Edit) {
  const std::unique_ptr<TKELQuery> q = ChoisirLigneORI("DB_D_REVISION", "SELECT VMP_CATEG, VMP_LIB FROM VMP ORDER BY VMP_CATEG, VMP_LIB",
                                                       "Sélection", "VMP_CATEG", Edit->text().toStdString(),
                                                       {{"VMP_CATEG", "Catégorie"}, {"VMP_LIB", "Libellé"}});
  if (!q) return;
  Edit->setText(QString::fromStdString(Trim(q->FieldByName("VMP_CATEG").AsString())));
}

// Defined here, where TFormEditionVMP is a complete type: the header only declares it, and the
// unique_ptr needs the full definition to delete it.
TFormVMP_ChoixEdition::~TFormVMP_ChoixEdition() = default;

// Shared by the preview and the print, so both read the same selection. The widgets are read into
// locals before the wait window starts; the work captures those locals by reference, which holds
// because they live until Executer has returned.
void TFormVMP_ChoixEdition::Charger(TFormEditionVMP& Edition) {
  const std::string deb = Trim(EditDebut->text().toStdString()), fin = Trim(EditFin->text().toStdString());
  const bool detail = CheckBoxDetailCession->isChecked(), historique = CheckBoxHistorique->isChecked();
  TAttente attente("AttenteEditionVMP");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) { Edition.Charger(deb, fin, detail, historique); };
  attente.Executer();
}

// Each preview loads a form of its own, separate from the one kept for printing, and destroys it
// on return. The result is Previsualiser's.
bool TFormVMP_ChoixEdition::LancerEdition() {
  TFormEditionVMP edition(this);
  Charger(edition);
  return edition.Previsualiser();
}

}  // namespace kel
