// The account parameters of the invoices and credit notes assistant (see F_AsFactureEtAvoirParamCompte.h).
#include "yearend/invoices/qt/F_AsFactureEtAvoirParamCompte.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "foundation/Conversions.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/RangeeSaisie.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/invoices/qt/AttenteFactureAvoir.h"

namespace kel {

namespace {

// The captions share their index with Colonnes(): entry 6, "TTC - Avoirs non parvenus", goes with
// FPC_TTC_AV_NON_PARV. Entries 0 to 5 are the customers', 6 to 15 the suppliers'. An entry moved
// or inserted here must be moved in Colonnes() too, or an account is stored under another
// caption's column; a change in the number of customer entries also moves the limit of 6 in the
// constructor.
constexpr const char* Libelles[16] = {"TTC - Avoirs à établir",
                                      "TTC - Factures à établir",
                                      "TVA sur avoirs à établir",
                                      "TVA sur factures à établir",
                                      "TTC - Sommes dues par/aux clients",
                                      "TVA - Sommes dues par/aux clients",
                                      "TTC - Avoirs non parvenus",
                                      "TTC - Factures non parvenues",
                                      "TTC - Avoirs non parvenus - Immobilisations",
                                      "TTC - Factures non parvenues - Immobilisations",
                                      "TVA sur avoirs non parvenus",
                                      "TVA sur factures non parvenues",
                                      "TTC - Sommes dues par/aux fournisseurs",
                                      "TTC - Sommes dues par/aux fournisseurs - Immobilisations",
                                      "TVA - Sommes dues par/aux fournisseurs",
                                      "TVA - Sommes dues par/aux fournisseurs - Immobilisations"};

}  // namespace

// The same column name serves twice in FAC_PARAM_COMPTE: for the default root read by
// LireValeurCabinetTexte and for the account read and written by the LireValeurDossierCompte and
// EcrireValeurDossierCompte pair. The index is also that of LabelsDefaut, EditsCompte and
// BtnsCompte.
const std::array<const char*, 16>& TFormAsFactureEtAvoirParamCompte::Colonnes() {
  static const std::array<const char*, 16> c = {
      "FPC_TTC_AV_ETABLIR",       "FPC_TTC_FA_ETABLIR",       "FPC_TVA_AV_ETABLIR",  "FPC_TVA_FA_ETABLIR",
      "FPC_TTC_SOM_CLIENT",       "FPC_TVA_SOM_CLIENT",       "FPC_TTC_AV_NON_PARV", "FPC_TTC_FA_NON_PARV",
      "FPC_TTC_AV_NON_PARV_IMMO", "FPC_TTC_FA_NON_PARV_IMMO", "FPC_TVA_AV_NON_PARV", "FPC_TVA_FA_NON_PARV",
      "FPC_TTC_SOM_FOUR",         "FPC_TTC_SOM_FOUR_IMMO",    "FPC_TVA_SOM_FOUR",    "FPC_TVA_SOM_FOUR_IMMO"};
  return c;
}

TFormAsFactureEtAvoirParamCompte::TFormAsFactureEtAvoirParamCompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsFactureEtAvoirParamCompte");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  auto* clients = new QGroupBox(" CLIENTS", this);
  auto* fournisseurs = new QGroupBox(" FOURNISSEURS", this);
  auto* gc = new QGridLayout(clients);
  auto* gf = new QGridLayout(fournisseurs);
  for (QGridLayout* g : {gc, gf}) {
    // The titles are created without a parent: the layout, already installed on its group box,
    // gives them one. They take row 0, so the accounts start at row 1.
    g->addWidget(new QLabel("Racine par défaut"), 0, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Compte à utiliser")), 0, 2);
  }
  for (size_t i = 0; i < 16; ++i) {
    QWidget* parent = i < 6 ? static_cast<QWidget*>(clients) : fournisseurs;
    QGridLayout* g = i < 6 ? gc : gf;
    // The row restarts in the second group: i = 5 gives row 6 of the customers, i = 6 row 1 of the
    // suppliers, i = 15 row 10.
    const int r = static_cast<int>(i < 6 ? i : i - 6) + 1;
    LabelsDefaut[i] = new QLabel(parent);
    // Object names count from 1 while the arrays count from 0: LabelsDefaut[0] is "LabelDefaut1".
    LabelsDefaut[i]->setObjectName(QString("LabelDefaut%1").arg(i + 1));
    EditsCompte[i] = new QLineEdit(parent);
    EditsCompte[i]->setObjectName(QString("EditCompte%1").arg(i + 1));
    // The limit holds for setText as well as for typing, so a longer text is cut to 13 characters.
    EditsCompte[i]->setMaxLength(13);
    BtnsCompte[i] = new QPushButton("...", parent);
    // Without this, Enter in a field could press one of these buttons, since push buttons in a
    // dialog are auto-default.
    BtnsCompte[i]->setAutoDefault(false);
    g->addWidget(new QLabel(QString::fromUtf8(Libelles[i]), parent), r, 0);
    g->addWidget(LabelsDefaut[i], r, 1);
    g->addWidget(EditsCompte[i], r, 2);
    g->addWidget(BtnsCompte[i], r, 3);
    // i is captured by value because the loop variable is gone when the click comes. The root is
    // read again at each click and bounds the chart offered, from racine to
    // CompteFinRacine(racine). The field changes only when the chooser returns true, and nothing
    // is stored before OK.
    connect(BtnsCompte[i], &QPushButton::clicked, this, [this, i] {
      const std::string racine = LireValeurCabinetTexte("FAC_PARAM_COMPTE", Colonnes()[i]);
      std::string cpt, lib;
      if (AfficherPlanComptable(Trim(EditsCompte[i]->text().toStdString()), racine, CompteFinRacine(racine), cpt, lib))
        EditsCompte[i]->setText(QString::fromStdString(cpt));
    });
  }
  BtnRetablir = new QPushButton(QString::fromUtf8("Rétablir les comptes par défaut"), this);
  BtnRetablir->setObjectName("BtnRetablir");
  BtnOK = new QPushButton("&OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  for (QPushButton* b : {BtnRetablir, BtnOK, BtnAnnuler}) b->setAutoDefault(false);
  connect(BtnRetablir, &QPushButton::clicked, this, [this] {
    // The defaults are copied from the labels on screen, without a new read. Only the fields
    // change: OK stores them, and "Annuler" leaves the stored accounts as they were.
    ExecuterActionFenetre([this] {
      SousAttenteFacture("AttenteTraitement", "Traitement en cours...", [this](TAttente*) {
        for (size_t i = 0; i < 16; ++i) EditsCompte[i]->setText(LabelsDefaut[i]->text());
      });
    });
  });
  // A save that fails keeps the window open.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      SousAttenteFacture("AttenteEnregistrement", "Enregistrement en cours...", [this](TAttente*) { Enregistrer(); });
      done(mrOk);
    });
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* l = new QVBoxLayout(this);
  l->addWidget(clients);
  l->addWidget(fournisseurs);
  l->addLayout(RangeeBoutons({BtnRetablir}, {BtnOK, BtnAnnuler}));
  ApresCreation();
}

int TFormAsFactureEtAvoirParamCompte::ShowModal() { return ExecuterModal(*this); }

// The fields are filled here and not in the constructor, so they are empty until the window is
// shown; Enregistrer called before that would write empty accounts.
void TFormAsFactureEtAvoirParamCompte::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    SousAttenteFacture("AttenteChargement", "Chargement en cours...", [this](TAttente*) {
      for (size_t i = 0; i < 16; ++i) {
        EditsCompte[i]->setText(QString::fromStdString(LireValeurDossierCompte("FAC_PARAM_COMPTE", Colonnes()[i])));
        LabelsDefaut[i]->setText(QString::fromStdString(LireValeurCabinetTexte("FAC_PARAM_COMPTE", Colonnes()[i])));
      }
    });
  });
}

// Writes the sixteen columns, changed or not, from the text of the fields without its surrounding
// spaces; an emptied field is written as an empty string. The default roots are not touched.
void TFormAsFactureEtAvoirParamCompte::Enregistrer() {
  for (size_t i = 0; i < 16; ++i)
    EcrireValeurDossierCompte("FAC_PARAM_COMPTE", Colonnes()[i], Trim(EditsCompte[i]->text().toStdString()));
}

}  // namespace kel
