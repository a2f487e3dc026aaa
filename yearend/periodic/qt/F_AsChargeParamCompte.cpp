// The account parameters of the charge assistants (see F_AsChargeParamCompte.h).
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "yearend/periodic/ParamComptesCharges.h"

namespace kel {

namespace {
QString QParam(const std::string& s) { return QString::fromStdString(s); }
// Titres, Colonnes, BoxComptes, LabelsLibelleDefaut and EditsLibelle share one index: 0 and 1 are
// the charge kinds, 2 and 3 the product kinds. The label arrays of ParamComptesCharges are read
// and written by that same index, so reordering one array alone would put an account or a label
// under another kind.
constexpr std::array<const char*, 4> Titres{"Charges à payer", "Charges constatées d'avance", "Produits à recevoir",
                                            "Produits constatés d'avance"};
constexpr std::array<const char*, 4> Colonnes{"CPC_CAP", "CPC_CCA", "CPC_PAR", "CPC_PCA"};
}  // namespace

TFormAsChargeParamCompte::TFormAsChargeParamCompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChargeParamCompte");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  Onglets = new QTabWidget(this);
  auto* comptes = new QWidget(Onglets);
  auto* lc = new QVBoxLayout(comptes);
  for (size_t i = 0; i < BoxComptes.size(); ++i) {
    if (i == 0) lc->addWidget(new QLabel("  Charges", comptes));
    if (i == 2) lc->addWidget(new QLabel("  Produits", comptes));
    TCompteParamORI r;
    r.Table = "CHARGE_PARAM_COMPTE";
    r.Colonne = Colonnes[i];
    r.ChampNPC = "CPC_UTIL_NPC";
    r.UtiliserNPC = true;
    // The four boxes get the dossier's chart setting as it is when the window is built; showEvent
    // does not read it again.
    r.OriNPC = DossierSousNPC();
    BoxComptes[i] = new TGroupBoxChoixCptORI(Titres[i], r, comptes);
    BoxComptes[i]->setObjectName(QString("Box") + Colonnes[i]);
    lc->addWidget(BoxComptes[i]);
  }
  Onglets->addTab(comptes, "Comptes");

  auto* periodique = new QWidget(Onglets);
  auto* lp = new QVBoxLayout(periodique);
  auto* mode = new QGroupBox(QString::fromUtf8("  Mode de génération des écritures "), periodique);
  auto* lm = new QFormLayout(mode);
  ComboNiveauCabinet = new QComboBox(mode);
  ComboNiveauCabinet->setObjectName("ComboNiveauCabinet");
  ComboNiveauCabinet->addItems({QString::fromUtf8("Centralisées"), QString::fromUtf8("Détaillées")});
  // The firm's level is only shown for comparison: Enregistrer passes the dossier's level alone.
  ComboNiveauCabinet->setEnabled(false);
  ComboNiveauDossier = new QComboBox(mode);
  ComboNiveauDossier->setObjectName("ComboNiveauDossier");
  // The position in this list is the value exchanged with the stored parameters: 0 centralised, 1
  // detailed, 2 the firm's level. Entries must therefore keep their order, and a new one may only
  // go at the end.
  ComboNiveauDossier->addItems({QString::fromUtf8("Centralisées"), QString::fromUtf8("Détaillées"), "Niveau cabinet"});
  lm->addRow("Niveau cabinet", ComboNiveauCabinet);
  lm->addRow("Niveau dossier", ComboNiveauDossier);
  lp->addWidget(mode);
  auto* libelles = new QGroupBox(QString::fromUtf8("  Libellé d'écritures "), periodique);
  auto* ll = new QVBoxLayout(libelles);
  for (size_t i = 0; i < Titres.size(); ++i) {
    auto* g = new QGroupBox(QString::fromUtf8(Titres[i]), libelles);
    auto* f = new QFormLayout(g);
    LabelsLibelleDefaut[i] = new QLabel(g);
    LabelsLibelleDefaut[i]->setObjectName(QString("LabelDefaut") + Colonnes[i]);
    EditsLibelle[i] = new QLineEdit(g);
    EditsLibelle[i]->setObjectName(QString("EditLibelle") + Colonnes[i]);
    // QLineEdit applies this limit to text set by showEvent as well as to typed text.
    EditsLibelle[i]->setMaxLength(40);
    f->addRow(QString::fromUtf8("Libellé par défaut :"), LabelsLibelleDefaut[i]);
    f->addRow(QString::fromUtf8("Libellé à utiliser :"), EditsLibelle[i]);
    ll->addWidget(g);
  }
  lp->addWidget(libelles);
  Onglets->addTab(periodique, QString::fromUtf8("Périodique"));

  BtnOK = new QPushButton("&OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  BtnRetablir = new QPushButton(QString::fromUtf8("Rétablir les comptes par défaut"), this);
  BtnRetablir->setObjectName("BtnRetablir");
  // In a dialog, a focused auto-default button takes Enter over from the default one; without
  // this, Enter could cancel or restore instead of pressing "&OK".
  BtnAnnuler->setAutoDefault(false);
  BtnRetablir->setAutoDefault(false);
  // done() is reached only when Enregistrer returns. An exception skips it, so the message appears
  // and the window stays open with the values typed.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    try {
      Enregistrer();
      done(mrOk);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Only the four account boxes are restored; the entry layout and the labels keep what the user
  // has set.
  connect(BtnRetablir, &QPushButton::clicked, this, [this] {
    for (TGroupBoxChoixCptORI* b : BoxComptes) b->RetablirCptDefaut();
  });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BtnRetablir);
  boutons->addStretch();
  boutons->addWidget(BtnOK);
  boutons->addWidget(BtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Onglets);
  l->addLayout(boutons);
  resize(520, 560);
  ApresCreation();
}

int TFormAsChargeParamCompte::ShowModal() { return ExecuterModal(*this); }

// The controls are filled at each showing, not in the constructor, so values typed and then
// cancelled are replaced by the stored ones when the window is shown again.
void TFormAsChargeParamCompte::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  for (TGroupBoxChoixCptORI* b : BoxComptes) b->Charger();
  const TParamComptesCharges p = LireParamComptesCharges();
  // This list has two entries only. Another firm value, 2 for example, becomes -1, which leaves
  // the combo blank rather than naming a wrong layout.
  ComboNiveauCabinet->setCurrentIndex(p.NiveauCabinet == 0 || p.NiveauCabinet == 1 ? p.NiveauCabinet : -1);
  ComboNiveauDossier->setCurrentIndex(p.NiveauDossier);
  for (size_t i = 0; i < EditsLibelle.size(); ++i) {
    LabelsLibelleDefaut[i]->setText(QParam(p.LibellesCabinet[i]));
    EditsLibelle[i]->setText(QParam(p.Libelles[i]));
  }
}

// The accounts go first, then the layout and labels in one call. Nothing is caught here: an
// exception skips the remaining steps and reaches the "&OK" handler, which shows it.
void TFormAsChargeParamCompte::Enregistrer() {
  for (TGroupBoxChoixCptORI* b : BoxComptes) b->Enregistrer();
  std::array<std::string, 4> libelles;
  // Labels are passed exactly as typed, without trimming, and an emptied field is passed as an
  // empty text.
  for (size_t i = 0; i < EditsLibelle.size(); ++i) libelles[i] = EditsLibelle[i]->text().toStdString();
  EcrireParamComptesCharges(ComboNiveauDossier->currentIndex(), libelles);
}

}  // namespace kel
