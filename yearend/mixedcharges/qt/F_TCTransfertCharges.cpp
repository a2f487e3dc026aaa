// The windows of the mixed charges assistant (see F_TCTransfertCharges.h).
#include "yearend/mixedcharges/qt/F_TCTransfertCharges.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "accounting/qt/ChoixTauxTVA.h"
#include "accounting/qt/F_Compte.h"
#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/GroupBoxCompteParametre.h"
#include "yearend/framework/ReglagesORI.h"
#include "yearend/mixedcharges/qt/F_EditionTransfertCharge.h"

namespace kel {

namespace {

// Strings outside the widgets are UTF-8, which is what fromStdString expects and toStdString gives
// back, so accented labels survive the trip in both directions.
QString QCm(const std::string& s) { return QString::fromStdString(s); }
// The text is trimmed on the way out, so an account field holding only spaces reads as empty and
// passes through the same tests as one left blank.
std::string SCm(const QString& s) { return Trim(s.toStdString()); }
std::string MontantCm(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

QPushButton* BoutonCm(const QString& Texte, QWidget* Parent, const char* Nom) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  // In a Qt dialog an auto-default button is pressed by Enter. It is turned off because Enter in
  // the entry fields means "store and go to the next field" (see eventFilter).
  b->setAutoDefault(false);
  return b;
}

TEditMonnaie* MontantEditCm(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  return e;
}

// Returns a double because the fields of TChargeMixte that receive it are doubles; QuitterTaux
// also compares it directly with the stored rate.
double Valeur(TEditMonnaie* E) { return E->MontantEnCoursSaisie().EnDouble(); }

}  // namespace

// ---- Entry ------------------------------------------------------------------------------------------------------

TFormTCSaisieTransfertCharges::TFormTCSaisieTransfertCharges(QWidget* Parent) : TFicheBDD(Parent) {
  // FLigne is the row on screen and the single working copy. Charger fills it, Afficher shows it,
  // Enregistrer takes the edits back into it and stores it. FCodes is the list the navigation
  // buttons walk through, and FSaisis holds the amount edits changed since the last display.
  setObjectName("FormTCSaisieTransfertCharges");
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  auto* type = new QGroupBox("Type de calcul ", this);
  RadioQuantite = new QRadioButton("Qté * Prix unitaire", type);
  RadioPourcentage = new QRadioButton("Pourcentage", type);
  auto* lt = new QHBoxLayout(type);
  lt->addWidget(RadioQuantite);
  lt->addWidget(RadioPourcentage);
  GroupBoxQuantite = new QGroupBox(QString::fromUtf8("Calcul par quantité * prix unitaire "), this);
  EditQte = MontantEditCm(GroupBoxQuantite, "EditQte");
  EditPU = MontantEditCm(GroupBoxQuantite, "EditPU");
  auto* lq = new QFormLayout(GroupBoxQuantite);
  lq->addRow(QString::fromUtf8("Quantité"), EditQte);
  lq->addRow("Prix unitaire", EditPU);
  GroupBoxPourcentage = new QGroupBox("Calcul par pourcentage ", this);
  EditCptOri = new QLineEdit(GroupBoxPourcentage);
  EditCptOri->setObjectName("EditCptOri");
  EditCptOri->setMaxLength(13);
  BtnCptOri = BoutonCm("...", GroupBoxPourcentage, "BtnCptOri");
  LabelMtOriN = new QLabel(GroupBoxPourcentage);
  LabelMtOriN->setObjectName("LabelMtOriN");
  LabelMtOriN1 = new QLabel(GroupBoxPourcentage);
  LabelMtOriN2 = new QLabel(GroupBoxPourcentage);
  EditMtForce = MontantEditCm(GroupBoxPourcentage, "EditMtForce");
  EditPourcentage = MontantEditCm(GroupBoxPourcentage, "EditPourcentage");
  auto* lp = new QGridLayout(GroupBoxPourcentage);
  lp->addWidget(new QLabel("Compte d'origine", GroupBoxPourcentage), 0, 0);
  lp->addWidget(EditCptOri, 0, 1);
  lp->addWidget(BtnCptOri, 0, 2);
  lp->addWidget(LabelMtOriN, 1, 1);
  lp->addWidget(LabelMtOriN1, 1, 2);
  lp->addWidget(LabelMtOriN2, 1, 3);
  lp->addWidget(new QLabel(QString::fromUtf8("Base forcée"), GroupBoxPourcentage), 2, 0);
  lp->addWidget(EditMtForce, 2, 1);
  lp->addWidget(new QLabel("Pourcentage", GroupBoxPourcentage), 3, 0);
  lp->addWidget(EditPourcentage, 3, 1);
  auto* tva = new QGroupBox("TVA", this);
  EditTauxTVA = MontantEditCm(tva, "EditTauxTVA");
  BtnTaux = BoutonCm("...", tva, "BtnTaux");
  EditMtTVAForce = MontantEditCm(tva, "EditMtTVAForce");
  EditMtTVAForce->setToolTip(QString::fromUtf8("Il faut avoir un taux de TVA nul pour rendre accessible la zone de montant TVA forcé"));
  EditCptCre = new QLineEdit(tva);
  EditCptCre->setObjectName("EditCptCre");
  EditCptCre->setMaxLength(13);
  BtnCptCre = BoutonCm("...", tva, "BtnCptCre");
  auto* lv = new QGridLayout(tva);
  lv->addWidget(new QLabel("Taux TVA", tva), 0, 0);
  lv->addWidget(EditTauxTVA, 0, 1);
  lv->addWidget(BtnTaux, 0, 2);
  lv->addWidget(new QLabel(QString::fromUtf8("Montant TVA forcé"), tva), 1, 0);
  lv->addWidget(EditMtTVAForce, 1, 1);
  lv->addWidget(new QLabel(QString::fromUtf8("Compte crédité"), tva), 2, 0);
  lv->addWidget(EditCptCre, 2, 1);
  lv->addWidget(BtnCptCre, 2, 2);
  // The amounts of N beside those archived for N-1 and N-2, one column each.
  auto* montants = new QGridLayout;
  // The labels get object names and right alignment here; their texts come later from Afficher and
  // AfficherHistorique.
  const auto label = [this](const QString& Nom) {
    auto* l = new QLabel(this);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  LabelDateN = label("LabelDateN");
  LabelHT = label("LabelHT");
  LabelTVA = label("LabelTVA");
  LabelTTC = label("LabelTTC");
  // Only the previous exercises have a rate in this grid, as the rate of N is in EditTauxTVA.
  // AfficherHistorique therefore hides this title together with their columns.
  FTitreTaux = new QLabel("Taux", this);
  montants->addWidget(FTitreTaux, 1, 0);
  montants->addWidget(LabelDateN, 0, 1);
  // Rows 0 and 1 are the date and the rate, so the three amounts start at row 2. The loop below
  // fills its columns from row 0 in the same order: date, rate, HT, TVA, TTC.
  int ligne = 2;
  for (auto [t, l] : {std::pair{"HT", LabelHT}, std::pair{"TVA", LabelTVA}, std::pair{"TTC", LabelTTC}}) {
    montants->addWidget(new QLabel(t, this), ligne, 0);
    montants->addWidget(l, ligne++, 1);
  }
  // Index 0 is N-1 and index 1 is N-2. For i = 1 the names end in "N2" and the labels go to grid
  // column 3, while column 1 stays with N.
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    LabelDateNM[i] = label("LabelDateN" + n);
    LabelTauxNM[i] = label("LabelTauxN" + n);
    LabelHTNM[i] = label("LabelHTN" + n);
    LabelTVANM[i] = label("LabelTVAN" + n);
    LabelTTCNM[i] = label("LabelTTCN" + n);
    int r = 0;
    for (QLabel* l : {LabelDateNM[i], LabelTauxNM[i], LabelHTNM[i], LabelTVANM[i], LabelTTCNM[i]}) montants->addWidget(l, r++, 2 + i);
  }
  BtnPremier = BoutonCm("|<", this, "BtnPremier");
  BtnPrecedent = BoutonCm("<", this, "BtnPrecedent");
  BtnSuivant = BoutonCm(">", this, "BtnSuivant");
  BtnDernier = BoutonCm(">|", this, "BtnDernier");
  BtnChercher = BoutonCm("&Chercher", this, "BtnChercher");
  BtnEdition = BoutonCm("&Edition...", this, "BtnEdition");
  BtnFermer = BoutonCm("&Fermer", this, "BtnFermer");
  // Sens is -2 for the first row, 2 for the last, and -1 or 1 for a step. With three codes and the
  // last one shown, a step of 1 gives clamp(3, 0, 2) = 2, so the same row is loaded again. The
  // test for an empty list also guarantees that the upper bound n - 1 is not below zero.
  const auto aller = [this](int Sens) {
    if (FCodes.empty()) return;
    // Must come before Charger, which replaces FLigne and rewrites every edit: whatever was typed
    // and not yet stored would be lost.
    Enregistrer();
    const auto it = std::find(FCodes.begin(), FCodes.end(), FLigne.Code);
    // A code missing from the list counts as position 0, so a step of 1 from it leads to the
    // second row when there is one.
    int i = it == FCodes.end() ? 0 : static_cast<int>(it - FCodes.begin());
    const int n = static_cast<int>(FCodes.size());
    i = Sens == -2 ? 0 : Sens == 2 ? n - 1 : std::clamp(i + Sens, 0, n - 1);
    Charger(FCodes[static_cast<size_t>(i)]);
  };
  // The lambda is captured by value because it is a local of the constructor, gone long before the
  // first click.
  connect(BtnPremier, &QPushButton::clicked, this, [aller] { ExecuterActionFenetre([aller] { aller(-2); }); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [aller] { ExecuterActionFenetre([aller] { aller(-1); }); });
  connect(BtnSuivant, &QPushButton::clicked, this, [aller] { ExecuterActionFenetre([aller] { aller(1); }); });
  connect(BtnDernier, &QPushButton::clicked, this, [aller] { ExecuterActionFenetre([aller] { aller(2); }); });
  // Goes through the overridden done, which stores the row and can refuse to close.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Chercher(); }); });
  connect(BtnEdition, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // Stores what is on screen first, so the report is asked for after the last edits have
      // reached the stored row.
      Enregistrer();
      TFormTCChoixEdition c(this);
      c.AfficherFeuille(false, FLigne.Charge.Lib);
    });
  });
  // The signal is clicked and not toggled: it comes from the user's action alone, so the
  // setChecked calls in Afficher do not start a save while a row is being shown.
  connect(RadioQuantite, &QRadioButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirType(0); }); });
  connect(RadioPourcentage, &QRadioButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirType(1); }); });
  connect(BtnCptOri, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      std::string cpt, lib;
      // Each filter is a "first;last" range of accounts. Accounts starting with 6 are offered in
      // both cases, and those starting with 79 only when DossierSousNPC() is false.
      const std::vector<std::string> filtre = DossierSousNPC() ? std::vector<std::string>{"6;6zzzzzzzzzzzz"}
                                                               : std::vector<std::string>{"6;6zzzzzzzzzzzz", "79;79zzzzzzzzzzz"};
      if (AfficherPlanComptable(SCm(EditCptOri->text()), filtre, cpt, lib)) {
        EditCptOri->setText(QCm(cpt));
        // Setting the text from code raises no focus event, so the check, the search for the VAT
        // rate and the save are called by hand.
        QuitterCompteOrigine();
      }
    });
  });
  connect(BtnCptCre, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      const std::string ori = SCm(EditCptOri->text());
      std::vector<std::string> filtre;
      // The account to credit is chosen from the origin account itself, given as a range of one
      // account, and from those starting with 791 when DossierSousNPC() is false. With neither
      // available there is nothing to offer and the chooser does not open.
      if (!ori.empty()) filtre.push_back(ori + ";" + ori);
      if (!DossierSousNPC()) filtre.push_back("791;791zzzzzzzzzz");
      if (filtre.empty()) return;
      std::string cpt, lib;
      if (AfficherPlanComptable(SCm(EditCptCre->text()), filtre, cpt, lib)) {
        EditCptCre->setText(QCm(cpt));
        QuitterCompteCrediteur();
      }
    });
  });
  connect(BtnTaux, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      const std::optional<QString> taux = ChoisirTauxTVADossier(this);
      if (!taux) return;
      EditTauxTVA->setText(*taux);
      // setText does not emit textEdited, so the edit has to be listed by hand. Without this
      // Enregistrer would treat the chosen rate as untouched and keep the old one.
      FSaisis.push_back(EditTauxTVA);
      QuitterTaux();
    });
  });
  // Called before the bottom row is laid out, because it creates the BoutonGED placed there.
  CreerDocument();
  auto* bas = new QHBoxLayout;
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) bas->addWidget(b);
  bas->addStretch();
  bas->addWidget(BtnChercher);
  bas->addWidget(BoutonGED);
  bas->addWidget(BtnEdition);
  bas->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(LabelLibelle);
  l->addWidget(type);
  l->addWidget(GroupBoxQuantite);
  l->addWidget(GroupBoxPourcentage);
  l->addWidget(tva);
  l->addLayout(montants);
  l->addLayout(bas);
  // The list type is spelled out because the edits are of two classes, TEditMonnaie and QLineEdit,
  // and no common type could be deduced from them.
  for (QWidget* w : std::initializer_list<QWidget*>{EditQte, EditPU, EditCptOri, EditMtForce, EditPourcentage, EditTauxTVA,
                                                     EditMtTVAForce, EditCptCre})
    w->installEventFilter(this);
  // textEdited is emitted for the user's typing and not for texts set by code, so showing a row
  // marks nothing as changed. The two account edits are left out because Enregistrer reads them
  // every time.
  for (TEditMonnaie* e : {EditQte, EditPU, EditMtForce, EditPourcentage, EditTauxTVA, EditMtTVAForce})
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      if (std::find(FSaisis.begin(), FSaisis.end(), e) == FSaisis.end()) FSaisis.push_back(e);
    });
  ApresCreation();
}

void TFormTCSaisieTransfertCharges::CreerDocument() {
  BoutonGED = new TBoutonGED(this);
  BoutonGED->FctCode = "RCHM";
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmOuvrirGED};
  BoutonGED->setVisible(BoutonGED->GedAutorisee());
  MenuGED = new QMenu(this);
  MenuGED->setObjectName("PopupMenuGED");
  MenuItemOuvrirDoc = MenuGED->addAction("Ouvrir le document");
  MenuItemLierDoc = MenuGED->addAction("Lier un document...");
  MenuItemSupprimerLien = MenuGED->addAction("Supprimer le lien avec le document");
  MenuItemOuvrirGED = MenuGED->addAction("Ouvrir KEL GED");
  MenuGED->addSeparator();
  MenuItemAjouterDA = MenuGED->addAction("Ajouter au dossier annuel");
  BoutonGED->PopupMenu = MenuGED;
  // Run when the button prepares its popup: the document id and the search criteria are taken from
  // FLigne at that moment, so they follow the row reached by navigation.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    DaaId = FLigne.DaaId;
    BoutonGED->Criteres = FormaterCriteresGED("DAZ-TransfCharge", std::to_string(FLigne.Code));
  };
  // Each change of the link or of the annual-file mark is stored at once, with the row.
  const auto poster = [this] {
    // Writes FLigne as it stands, without reading the edits: typing not yet taken by Enregistrer
    // is not part of this save. Modifie makes AfficherFeuille report the change to its caller.
    EnregistrerChargeMixte(FLigne);
    Modifie = true;
  };
  BoutonGED->SurApresLierDoc = [this, poster](int32_t DaaId) {
    // A negative id means that no document was linked, and Code 0 that no row is loaded; in both
    // cases nothing is stored.
    if (DaaId < 0 || FLigne.Code == 0) return;
    FLigne.DaaId = DaaId;
    ExecuterActionFenetre(poster);
  };
  BoutonGED->SurSupprimerLien = [this, poster](QObject*, int32_t& DaaId) {
    if (FLigne.Code == 0 || KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
    // -1 stands for "no document". The annual-file mark is dropped with the link, as it has no
    // meaning without a document, and -1 is also handed back through the reference parameter.
    FLigne.DaaId = -1;
    FLigne.DocInclus = false;
    DaaId = -1;
    ExecuterActionFenetre(poster);
  };
  connect(MenuGED, &QMenu::aboutToShow, this, [this] { ExecuterActionFenetre([this] { PreparerMenuGED(); }); });
  // The entries of this window's own menu only trigger the matching actions of the button, whose
  // callbacks above then update the row. The init-capture copies the pointer because a structured
  // binding cannot be captured directly before C++20.
  for (auto [propre, bouton] : {std::pair{MenuItemOuvrirDoc, BoutonGED->MenuItemOuvrirDoc},
                                std::pair{MenuItemLierDoc, BoutonGED->MenuItemLierDoc},
                                std::pair{MenuItemSupprimerLien, BoutonGED->MenuItemSupprimerLien}})
    connect(propre, &QAction::triggered, this, [b = bouton] { ExecuterActionFenetre([b] { b->trigger(); }); });
  // The folder of the mixed charges' classification plan.
  connect(MenuItemOuvrirGED, &QAction::triggered, this, [] {
    ExecuterActionFenetre([] {
      std::string chemin;
      int32_t id = -1;
      bool automatique = false;
      LirePlanClassement("RCHM", chemin, id, automatique);
      ServicesDocumentsGED().OuvrirDossier(id);
    });
  });
  connect(MenuItemAjouterDA, &QAction::triggered, this, [this, poster] {
    if (FLigne.Code == 0) return;
    // The entry works as a switch: a first choice sets the mark, a second one removes it, and each
    // is stored at once.
    FLigne.DocInclus = !FLigne.DocInclus;
    ExecuterActionFenetre(poster);
  });
}

// Runs each time the menu is about to show. The current row's document and mark are handed to the
// button before the visibility of the entries is decided, since the row may have changed since the
// last time.
void TFormTCSaisieTransfertCharges::PreparerMenuGED() {
  if (!BoutonGED->GedAutorisee()) return;
  BoutonGED->SetDaaId(FLigne.DaaId);
  BoutonGED->DocInclusDa = FLigne.DocInclus;
  BoutonGED->DefinirVisibiliteMenus(MenuGED, MenuItemOuvrirDoc, MenuItemLierDoc, MenuItemSupprimerLien, MenuItemOuvrirGED,
                                    MenuItemAjouterDA);
  BoutonGED->PopupMenuGEDPopup();
}

// Code is the row shown first and Codes the rows the navigation buttons can reach. The result
// tells the caller whether something was stored. If the row cannot be read, Charger leaves Code at
// 0 and the method returns false without opening the window.
bool TFormTCSaisieTransfertCharges::AfficherFeuille(int32_t Code, const std::vector<int32_t>& Codes, const QString& Titre) {
  FCodes = Codes;
  Modifie = false;
  setWindowTitle(Titre);
  Charger(Code);
  if (FLigne.Code == 0) return false;
  ExecuterModal(*this);
  return Modifie;
}

// The row chosen by its label among the rows of the mode; the current one is stored first.
void TFormTCSaisieTransfertCharges::Chercher() {
  Enregistrer();
  TMemTable t;
  t.FieldDefs().Add("TC_LIB", ftString, 50);
  t.FieldDefs().Add("TC_CODE", ftInteger);
  t.Open();
  t.FieldByName("TC_LIB").SetDisplayLabel("Libellé");
  // The code travels in a hidden column: the user sees labels, which need not be unique, and the
  // row is found again by its code.
  t.FieldByName("TC_CODE").SetVisible(false);
  for (const TLigneChargeMixte& l : LireChargesMixtes()) {
    t.Append();
    t.FieldByName("TC_LIB").SetAsString(l.Charge.Lib);
    t.FieldByName("TC_CODE").SetAsInteger(l.Code);
    t.Post();
  }
  t.First();
  // The chooser works on this table and leaves it on the chosen row, which is why TC_CODE can be
  // read from it just below. On a cancel the current row stays loaded.
  if (!ChoisirDansLignes(t, "Sélection", "Libellé", "TC_LIB", FLigne.Charge.Lib)) return;
  Charger(t.FieldByName("TC_CODE").AsInteger());
}

// Replaces FLigne without storing it, so a caller that may have pending edits must call
// Enregistrer first, as the navigation and Chercher do. The history is read here and not in
// Afficher because a save in this window only needs the figures of N shown again.
void TFormTCSaisieTransfertCharges::Charger(int32_t Code) {
  FLigne = LireChargeMixte(Code);
  BoutonGED->SetDaaId(FLigne.DaaId);
  Afficher();
  AfficherHistorique();
}

void TFormTCSaisieTransfertCharges::AfficherHistorique() {
  LabelDateN->setText(QCm(DateToStr(DateRevision())));
  // When the revision date is after the end of the exercise, the columns of the previous exercises
  // are hidden, here as in Afficher and in the list.
  const bool np1 = RevisionApresFinExercice();
  FTitreTaux->setVisible(!np1);
  for (int i = 0; i < 2; ++i) {
    const THistoriqueChargeMixte h = LireHistoriqueChargeMixte(FLigne.Code, i + 1);
    // Without an end date the heading stays empty; the amounts below it are still written, with
    // whatever the history returned.
    LabelDateNM[i]->setText(h.Fin > 0 ? QCm(DateToStr(h.Fin)) : QString());
    LabelTauxNM[i]->setText(QCm(MontantCm(Currency::DepuisDouble(h.Taux))));
    LabelHTNM[i]->setText(QCm(MontantCm(KELFormater::ArrondiMonnetaire(h.HT))));
    LabelTVANM[i]->setText(QCm(MontantCm(KELFormater::ArrondiMonnetaire(h.TVA))));
    LabelTTCNM[i]->setText(QCm(MontantCm(KELFormater::ArrondiMonnetaire(h.TTC))));
    for (QLabel* l : {LabelDateNM[i], LabelTauxNM[i], LabelHTNM[i], LabelTVANM[i], LabelTTCNM[i]}) l->setVisible(!np1);
  }
}

void TFormTCSaisieTransfertCharges::Afficher() {
  // While the edits are being filled, Enregistrer must do nothing. Disabling the field that has
  // the focus makes Qt take the focus away, and the resulting FocusOut would otherwise read a
  // half-filled form back into the row.
  FChargement = true;
  const TChargeMixte& c = FLigne.Charge;
  LabelLibelle->setText(QCm(c.Lib));
  RadioQuantite->setChecked(c.TypeCalcul == 0);
  RadioPourcentage->setChecked(c.TypeCalcul != 0);
  EditQte->SetMontant(Currency::DepuisDouble(c.Qte));
  EditPU->SetMontant(Currency::DepuisDouble(c.PU));
  EditCptOri->setText(QCm(c.CptOri));
  EditMtForce->SetMontant(Currency::DepuisDouble(c.MtForce));
  EditPourcentage->SetMontant(Currency::DepuisDouble(c.Pourcentage));
  EditTauxTVA->SetMontant(Currency::DepuisDouble(c.TxTVA));
  EditMtTVAForce->SetMontant(Currency::DepuisDouble(c.MtTVAForce));
  // A forced VAT amount can be typed only while the rate is zero. Enregistrer keeps the same rule
  // on the data by clearing the forced amount when there is a rate.
  EditMtTVAForce->setEnabled(c.TxTVA == 0);
  EditCptCre->setText(QCm(c.CptCre));
  LabelMtOriN->setText(QCm(MontantCm(FLigne.MtOriN)));
  const bool np1 = RevisionApresFinExercice();
  LabelMtOriN1->setVisible(!np1);
  LabelMtOriN2->setVisible(!np1);
  LabelMtOriN1->setText(QCm(MontantCm(FLigne.MtOriN1)));
  LabelMtOriN2->setText(QCm(MontantCm(FLigne.MtOriN2)));
  LabelHT->setText(QCm(MontantCm(KELFormater::ArrondiMonnetaire(FLigne.MtHT))));
  // With a rate of zero this label shows zero whatever MtTVA holds; the forced amount is visible
  // in its own edit.
  LabelTVA->setText(QCm(MontantCm(c.TxTVA != 0 ? FLigne.MtTVA : Currency())));
  LabelTTC->setText(QCm(MontantCm(FLigne.MtTTC)));
  ActiverType();
  // The edits now show the stored values, so none of them counts as changed any more.
  FSaisis.clear();
  FChargement = false;
}

void TFormTCSaisieTransfertCharges::ActiverType() {
  // 0 means quantity times unit price, and any other value percentage. The type is read from
  // FLigne and not from the radio buttons, so it must have been stored before this is called.
  const bool qte = FLigne.Charge.TypeCalcul == 0;
  GroupBoxQuantite->setEnabled(qte);
  GroupBoxPourcentage->setEnabled(!qte);
}

void TFormTCSaisieTransfertCharges::Enregistrer() {
  // Code 0 means that no row is loaded, and FChargement that Afficher is still writing the edits.
  if (FLigne.Code == 0 || FChargement) return;
  // Only what the user changed is taken: an edit left alone keeps the stored value, which it may show rounded.
  TChargeMixte c = FLigne.Charge;
  // Copies an edit into the field only if it is listed in FSaisis. For a field that was not
  // touched, c keeps the exact value copied from the row, which is what lets the exact comparison
  // of doubles below find it unchanged.
  const auto lire = [this](TEditMonnaie* E, double& Champ) {
    if (std::find(FSaisis.begin(), FSaisis.end(), E) != FSaisis.end()) Champ = Valeur(E);
  };
  lire(EditQte, c.Qte);
  lire(EditPU, c.PU);
  lire(EditMtForce, c.MtForce);
  lire(EditPourcentage, c.Pourcentage);
  lire(EditTauxTVA, c.TxTVA);
  lire(EditMtTVAForce, c.MtTVAForce);
  c.CptOri = SCm(EditCptOri->text());
  c.CptCre = SCm(EditCptCre->text());
  c.TypeCalcul = RadioQuantite->isChecked() ? 0 : 1;
  const TChargeMixte& a = FLigne.Charge;
  // This method runs at every loss of focus, so an unchanged row must cost nothing: no write, no
  // new calculation, and Modifie left as it was. The list of changed edits is still emptied, for
  // an edit retyped with the same value.
  if (c.Qte == a.Qte && c.PU == a.PU && c.MtForce == a.MtForce && c.Pourcentage == a.Pourcentage && c.TxTVA == a.TxTVA &&
      c.MtTVAForce == a.MtTVAForce && c.CptOri == a.CptOri && c.CptCre == a.CptCre && c.TypeCalcul == a.TypeCalcul) {
    FSaisis.clear();
    return;
  }
  // A rate and a forced amount exclude each other and the rate wins: with 12.50 forced and a rate
  // of 20 then typed, the row is stored with a rate of 20 and a forced amount of 0.
  if (c.TxTVA != 0) c.MtTVAForce = 0;
  FLigne.Charge = c;
  EnregistrerChargeMixte(FLigne);
  // The amounts are worked out again from the row just stored, and Afficher then shows them.
  // Afficher also adjusts the access to the forced VAT amount and empties FSaisis.
  CalculerChargeMixte(FLigne);
  Modifie = true;
  Afficher();
}

void TFormTCSaisieTransfertCharges::ChoisirType(int32_t Type) {
  // The radio button is already checked when clicked arrives, so Enregistrer picks the new type up
  // from it; the parameter only decides where the focus goes.
  Enregistrer();
  // Repeated here because Enregistrer returns early when nothing changed. The group must be
  // enabled before the focus is set, as a disabled field cannot take it.
  ActiverType();
  // The first field of the group the type opens.
  if (Type == 0) EditQte->setFocus();
  else EditCptOri->setFocus();
}

void TFormTCSaisieTransfertCharges::QuitterCompteOrigine() {
  const std::string compte = SCm(EditCptOri->text());
  // The check answers with the text of the refusal, or with an empty string when the account is
  // accepted. A refused account is cleared and this method returns before saving.
  const std::string refus = ControleCompteOrigineChargeMixte(compte, DossierSousNPC());
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    EditCptOri->clear();
    EditCptOri->setFocus();
    return;
  }
  // A new origin brings its account's VAT rate; leaving the same one keeps the row's.
  double taux = 0;
  // If the row had 613 and 615 is typed, the rate found for 615 replaces the one on screen. When
  // no rate is found for the new account, the row keeps its own.
  if (!compte.empty() && compte != FLigne.Charge.CptOri && TauxTVACompteChargeMixte(compte, taux)) {
    EditTauxTVA->SetMontant(Currency::DepuisDouble(taux));
    // SetMontant is not typing, so the edit is listed by hand for Enregistrer to take the new
    // rate.
    FSaisis.push_back(EditTauxTVA);
  }
  Enregistrer();
}

void TFormTCSaisieTransfertCharges::QuitterCompteCrediteur() {
  // The verdict depends on the origin account too, which is read from the screen and not from the
  // row, so it covers an origin just typed.
  const std::string refus = ControleCompteCrediteurChargeMixte(SCm(EditCptCre->text()), SCm(EditCptOri->text()), DossierSousNPC());
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    EditCptCre->clear();
    // The focus goes to the chooser button, which has no event filter: leaving it does not start
    // this check again.
    BtnCptCre->setFocus();
    return;
  }
  Enregistrer();
}

void TFormTCSaisieTransfertCharges::QuitterTaux() {
  // A stored rate shown rounded can differ here without having been typed. Enregistrer then does
  // not find the edit in FSaisis and keeps the stored rate.
  if (Valeur(EditTauxTVA) != FLigne.Charge.TxTVA) Enregistrer();
}

// A Qt dialog ends here whether it is closed by a button, by Escape or by the title bar, so the
// last edits are stored and the checks made in each case.
void TFormTCSaisieTransfertCharges::done(int Resultat) {
  ExecuterActionFenetre([this] {
    Enregistrer();
    // A row keeps its selection only with an account to credit and a rate other than zero. If
    // either has been removed during the entry, the selection is taken off and stored before the
    // window closes.
    if (FLigne.Code != 0 && FLigne.Selection && (FLigne.Charge.CptCre.empty() || FLigne.Charge.TxTVA == 0)) {
      FLigne.Selection = false;
      EnregistrerChargeMixte(FLigne);
      Modifie = true;
    }
  });
  // Runs after Enregistrer because it compares the forced VAT with the HT amount just
  // recalculated. A refusal returns without calling the base class, so the window stays open on
  // the field to correct.
  const std::string refus = ControleFermetureChargeMixte(FLigne.Charge.MtTVAForce, FLigne.MtHT);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    EditMtTVAForce->setFocus();
    return;
  }
  TFicheBDD::done(Resultat);
}

bool TFormTCSaisieTransfertCharges::eventFilter(QObject* Objet, QEvent* Event) {
  const bool entree = Event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Return ||
                                                            static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Enter);
  if (Event->type() == QEvent::FocusOut || entree) {
    // A failure of the store shows its message here: nothing may escape the event loop.
    const bool sortie = Event->type() == QEvent::FocusOut;
    ExecuterActionFenetre([this, Objet, sortie] {
      if (Objet == EditCptOri) QuitterCompteOrigine();
      else if (Objet == EditCptCre && sortie) QuitterCompteCrediteur();
      else if (Objet == EditTauxTVA) QuitterTaux();
      else Enregistrer();
    });
    if (entree) {
      focusNextChild();
      // Enter is consumed here, so neither the edit nor the dialog acts on it a second time.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Parameters ---------------------------------------------------------------------------------------------------

namespace {

// One account of TC_PARAM: the firm's root, the dossier's account, and the chooser over the chart under the root.
class TReglageCompteCm : public IReglageCompte {
public:
  // The table and the column say which setting the object reads and writes; they are set at
  // construction, before the box can call Charger.
  explicit TReglageCompteCm(const std::string& Colonne) {
    FCompte.Table = "TC_PARAM";
    FCompte.Colonne = Colonne;
  }
  void Charger() override { FCompte.Charger(); }
  std::string Defaut() const override { return FCompte.LibelleDefaut(); }
  std::string Compte() const override { return FCompte.Compte; }
  bool Enregistrer(const std::string& Compte) override {
    FCompte.Compte = Compte;
    return FCompte.Enregistrer();
  }
  void RetablirDefaut() override { FCompte.RetablirDefaut(); }
  bool Choisir(std::string& Compte) override {
    // The chooser starts from the account currently typed. A null result means that nothing was
    // chosen, and Compte is then left as it was; otherwise the returned query stands on the chosen
    // line.
    const std::unique_ptr<TKELQuery> q =
        ChoisirLigneRequete("DB_D_COMPTA", FCompte.RequeteChoix(), "CPT_CODE",
                            {.Titre = "Compte", .NomChamp = "Compte", .Depart = Compte,
                             .Titres = {{"CPT_CODE", "Compte"}, {"CPT_LIB", "Intitulé"}}});
    if (!q) return false;
    Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    return true;
  }

private:
  TCompteParamORI FCompte;
};

TGroupBoxCompteParametre* BoxCompteCm(const char* Titre, const std::string& Colonne, QWidget* Parent) {
  // The box takes over the setting object through the unique_ptr and belongs to its Qt parent. It
  // receives ExecuterActionFenetre as a wrapper, so its own actions show their failures in the
  // same way as those of the windows.
  return new TGroupBoxCompteParametre(Titre, Colonne, std::make_unique<TReglageCompteCm>(Colonne),
                                      [](const std::function<void()>& Action) { ExecuterActionFenetre(Action); }, Parent);
}

}  // namespace

TFormTCParametrage::TFormTCParametrage(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTCParametrage");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes de charges mixtes"));
  BoxCptExp = BoxCompteCm("Compte de l'exploitant ", "TCP_CPT_EXP", this);
  BoxCptExp->EditCompte->setObjectName("EditCptExp");
  BoxTvaDeduc = BoxCompteCm("Etats, TVA déductible  ", "TCP_TVA_DEDUC", this);
  BoxTvaDeduc->EditCompte->setObjectName("EditTvaDeduc");
  BtnRetablir = BoutonCm(QString::fromUtf8("Rétablir les comptes par défaut"), this, "BtnRetablir");
  BtnFermer = BoutonCm("&Fermer", this, "BtnFermer");
  connect(BtnRetablir, &QPushButton::clicked, this, [this] {
    BoxCptExp->RetablirCptDefaut();
    BoxTvaDeduc->RetablirCptDefaut();
  });
  // Closing goes through the overridden done, which is where the two accounts are stored.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* b = new QHBoxLayout;
  b->addWidget(BtnRetablir);
  b->addStretch();
  b->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(BoxCptExp);
  l->addWidget(BoxTvaDeduc);
  l->addLayout(b);
  ApresCreation();
}

int TFormTCParametrage::ShowModal() { return ExecuterModal(*this); }

void TFormTCParametrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The accounts are read when the window is shown and not in the constructor, so a failure to
  // read does not prevent the window from being built.
  BoxCptExp->Charger();
  BoxTvaDeduc->Charger();
  BoxCptExp->EditCompte->setFocus();
}

// Each box stores its account only when it differs from the one loaded: a setting the dossier never had stays unset.
// A failed save keeps the window open over what was typed.
void TFormTCParametrage::done(int Resultat) {
  // ExecuterActionFenetre shows an exception instead of passing it on, so the flag is the only way
  // to know that both saves went through. It stays false if either one fails, even when the first
  // box has already been stored.
  bool enregistre = false;
  ExecuterActionFenetre([this, &enregistre] {
    BoxCptExp->Enregistrer();
    BoxTvaDeduc->Enregistrer();
    enregistre = true;
  });
  if (!enregistre) return;
  TFicheBDD::done(Resultat);
}

// ---- List -------------------------------------------------------------------------------------------------------

TFormTCTransfertCharges::TFormTCTransfertCharges(QWidget* Parent) : TFicheBDD(Parent) {
  // FLignes is the source of the list: Rafraichir reads it again from the store and fills the grid
  // in the same order, and the actions find their row through the current line. ModificationFiche
  // remembers that the rows changed since the last transferred entry, which decides the question
  // asked on closing.
  setObjectName("FormTCTransfertCharges");
  setWindowTitle("Charges mixtes");
  LabelEntete = new QLabel(this);
  LabelEntete->setObjectName("LabelEntete");
  // Columns 0 to 4 are the label and the amounts. The last one has no title and shows an "X" on
  // selected rows.
  Grille = new QTableWidget(0, 6, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("Libellé"), "Montant HT", "Montant TVA", "Montant TTC", "Montant HT N-1", ""});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Needed for the space bar, which this window's eventFilter handles before the table does.
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Modifier(); });
  MenuGrille = new QMenu(this);
  MenuGrille->setObjectName("PopupMenuGrille");
  ActionSelectionner = MenuGrille->addAction(QString::fromUtf8("Sélectionner"));
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) {
    // A right click does not have to be on the current line, so that line is moved first: the
    // menu's action works on the current row. Below the last row rowAt returns -1 and the current
    // line is kept.
    const int r = Grille->rowAt(Point.y());
    if (r >= 0) Grille->setCurrentCell(r, 0);
    PreparerMenuGrille();
    // For a scrolling view the point is given in coordinates of its viewport, so it is the
    // viewport that converts it to a screen position.
    MenuGrille->popup(Grille->viewport()->mapToGlobal(Point));
  });
  BtnAjouter = BoutonCm("&Ajouter", this, "BtnAjouter");
  BtnModifier = BoutonCm("&Modifier...", this, "BtnModifier");
  BtnSupprimer = BoutonCm("&Supprimer", this, "BtnSupprimer");
  BtnSelection = BoutonCm(QString::fromUtf8("Sélec&tion"), this, "BtnSelection");
  BtnSelectTout = BoutonCm(QString::fromUtf8("Sélect. Tout"), this, "BtnSelectTout");
  BtnDeselectTout = BoutonCm(QString::fromUtf8("Désélect. Tout"), this, "BtnDeselectTout");
  BtnParametres = BoutonCm(QString::fromUtf8("&Paramètres..."), this, "BtnParametres");
  BtnEdition = BoutonCm("&Edition...", this, "BtnEdition");
  BtnEcriture = BoutonCm("Ecriture", this, "BtnEcriture");
  // The button is the parent of the menu because setMenu does not take ownership of it.
  MenuEcriture = new QMenu(BtnEcriture);
  ActionCreer = MenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = MenuEcriture->addAction("Rapprochement...");
  BtnEcriture->setMenu(MenuEcriture);
  BtnVisuEcr = BoutonCm(QString::fromUtf8("&Visu. écr."), this, "BtnVisuEcr");
  BtnSupprEcr = BoutonCm(QString::fromUtf8("S&uppr. écr."), this, "BtnSupprEcr");
  BtnFermer = BoutonCm("&Fermer", this, "BtnFermer");
  // Wraps an action for a signal: an exception must not leave a Qt slot, so its message is shown.
  // The list is then read again, since the action may have changed some rows before failing.
  const auto garde = [this](auto Action) {
    return [this, Action] {
      try {
        Action();
      } catch (const std::exception& e) {
        KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
        Rafraichir();
      }
    };
  };
  connect(BtnAjouter, &QPushButton::clicked, this, garde([this] { AjoutTransfertCharge(); }));
  connect(BtnModifier, &QPushButton::clicked, this, garde([this] { Modifier(); }));
  connect(BtnSupprimer, &QPushButton::clicked, this, garde([this] { Supprimer(); }));
  connect(BtnSelection, &QPushButton::clicked, this, garde([this] { Selectionner(); }));
  connect(ActionSelectionner, &QAction::triggered, this, garde([this] { Selectionner(); }));
  connect(BtnSelectTout, &QPushButton::clicked, this, garde([this] {
            // A false answer means that some rows were left out for want of an account to credit;
            // the others may have been selected, so the list is marked as modified and refreshed
            // either way.
            if (!SelectionnerToutesChargesMixtes())
              KelMessageDlg::Afficher("Certaines lignes n'ont pas été sélectionnées car elles ne possèdent pas \r\nde compte créditeur !",
                                      mtWarning, mbOKSeul);
            ModificationFiche = true;
            Rafraichir();
          }));
  connect(BtnDeselectTout, &QPushButton::clicked, this, garde([this] {
            DeselectionnerToutesChargesMixtes();
            ModificationFiche = true;
            Rafraichir();
          }));
  connect(BtnParametres, &QPushButton::clicked, this, garde([this] {
            TFormTCParametrage p(this);
            p.ShowModal();
          }));
  connect(BtnEdition, &QPushButton::clicked, this, garde([this] {
            TFormTCChoixEdition c(this);
            c.AfficherFeuille(true, std::string());
          }));
  connect(ActionCreer, &QAction::triggered, this, garde([this] { Generer(true); }));
  connect(ActionRapprochement, &QAction::triggered, this, garde([this] { Generer(false); }));
  // The entry is looked up at the time of the click, by the same reference that Rafraichir uses to
  // enable the button.
  connect(BtnVisuEcr, &QPushButton::clicked, this,
          garde([] { VisualiserEcritureORI(ChercherEcritureParReference("ORI_RCHM", true)); }));
  connect(BtnSupprEcr, &QPushButton::clicked, this, garde([this] { SupprimerEcriture(); }));
  connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* haut = new QHBoxLayout;
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnSupprimer, BtnSelection, BtnSelectTout, BtnDeselectTout}) haut->addWidget(b);
  auto* bas = new QHBoxLayout;
  for (QPushButton* b : {BtnParametres, BtnEdition, BtnEcriture, BtnVisuEcr, BtnSupprEcr}) bas->addWidget(b);
  bas->addStretch();
  bas->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(LabelEntete);
  l->addLayout(haut);
  l->addWidget(Grille, 1);
  l->addLayout(bas);
  resize(800, 460);
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    // The question is asked only if there are unbooked changes and rows to book. After the last
    // row is deleted the window therefore closes without asking.
    if (!ModificationFiche || FLignes.empty()) return;
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation,
                                          mbYesNoCancel);
    // Cancel is the only answer that keeps the window open. No closes it without an entry, and Yes
    // starts the generation and leaves CanClose as it was received.
    if (r == mrCancel) CanClose = false;
    else if (r == mrYes) Generer(true);
  };
  ApresCreation();
}

void TFormTCTransfertCharges::AfficherFeuille() {
  // Without valid revision parameters nothing is opened; the heading below needs the journal and
  // the date they provide.
  if (!VerifierParametresRevision()) return;
  ModificationFiche = false;
  FFermeture = false;
  LabelEntete->setText(QCm(JournalRevision() + " - " + LibelleJournal(JournalRevision()) + "    " + DateToStr(DateRevision())));
  const bool np1 = RevisionApresFinExercice();
  // Column 4 is the HT amount of N-1. Rafraichir fills it even when hidden, so the column numbers
  // stay the same in both cases.
  Grille->setColumnHidden(4, np1);
  Rafraichir();
  // An empty list is not shown: a first label is asked at once, and if none is given the window
  // does not open.
  if (FLignes.empty() && !AjoutTransfertCharge()) return;
  ExecuterModal(*this);
}

bool DemanderLibelleChargeMixte(QWidget* Parent, std::string& Libelle);

bool TFormTCTransfertCharges::AjoutTransfertCharge() {
  std::string libelle;
  if (!DemanderLibelleChargeMixte(this, libelle)) return false;
  // The row exists in the store from this point. Closing the entry window without typing anything
  // does not remove it, which is why the method returns true whatever happens there.
  const int32_t code = AjouterChargeMixte(libelle);
  ModificationFiche = true;
  // Read again before the codes are collected, so the new row is among those the navigation
  // buttons can reach.
  Rafraichir();
  std::vector<int32_t> codes;
  for (const TLigneChargeMixte& l : FLignes) codes.push_back(l.Code);
  TFormTCSaisieTransfertCharges f(this);
  f.AfficherFeuille(code, codes, QString::fromUtf8("Saisie des charges mixtes"));
  Rafraichir();
  return true;
}

void TFormTCTransfertCharges::Rafraichir() {
  // The current line is kept by position and not by code. With five rows and the last one deleted,
  // position 4 is brought back to min(4, 3) = 3; with no current line, -1 becomes 0.
  const int courante = std::max(0, Grille->currentRow());
  FLignes = LireChargesMixtes();
  Grille->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneChargeMixte& l = FLignes[static_cast<size_t>(r)];
    const std::vector<std::string> c{l.Charge.Lib, MontantCm(KELFormater::ArrondiMonnetaire(l.MtHT)), MontantCm(l.MtTVA),
                                     MontantCm(l.MtTTC), MontantCm(l.MtHTN1), l.Selection ? "X" : ""};
    for (int k = 0; k < 6; ++k) {
      // The table owns its items, and setItem deletes the one it replaces, so refreshing
      // repeatedly does not pile them up.
      auto* it = new QTableWidgetItem(QCm(c[static_cast<size_t>(k)]));
      if (k >= 1 && k <= 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(r, k, it);
    }
  }
  if (!FLignes.empty()) Grille->setCurrentCell(std::min(courante, static_cast<int>(FLignes.size()) - 1), 0);
  // The buttons follow what has just been read: rows for editing and printing, at least one
  // selected row for the entry menu, and an existing entry for viewing or deleting it.
  const bool lignes = !FLignes.empty();
  for (QPushButton* b : {BtnModifier, BtnSupprimer, BtnSelection, BtnEdition}) b->setEnabled(lignes);
  BtnEcriture->setEnabled(ChargeMixteSelectionnee());
  const bool ecriture = ChercherEcritureParReference("ORI_RCHM", true) > 0;
  BtnSupprEcr->setEnabled(ecriture);
  BtnVisuEcr->setEnabled(ecriture);
}

void TFormTCTransfertCharges::PreparerMenuGrille() {
  const int r = Grille->currentRow();
  // Selectionner is a toggle, so the text of the entry announces what the click will do to the
  // current row. The bounds are tested because an empty grid has -1 as its current line.
  const bool selectionnee = r >= 0 && r < static_cast<int>(FLignes.size()) && FLignes[static_cast<size_t>(r)].Selection;
  ActionSelectionner->setText(selectionnee ? QString::fromUtf8("Désélectionner") : QString::fromUtf8("Sélectionner"));
  ActionSelectionner->setEnabled(!FLignes.empty());
}

void TFormTCTransfertCharges::Activate() {
  TFicheBDD::Activate();
  // AjoutTransfertCharge opens modal windows, and closing them activates this one again:
  // FActivation stops the method from entering itself. FFermeture stops a new label from being
  // asked once closing is decided. Before the window is visible, AfficherFeuille does this work.
  if (FActivation || FFermeture || !isVisible()) return;
  FActivation = true;
  try {
    // What another window changed shows; with no row of the mode left a label is asked, and none closes the list.
    Rafraichir();
    if (FLignes.empty() && !AjoutTransfertCharge()) {
      FFermeture = true;
      FermerAvecResultat(mrCancel);
    }
  } catch (const std::exception& e) {
    // The flag must be lowered on this path too, otherwise the list would no longer refresh on
    // activation.
    FActivation = false;
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return;
  }
  FActivation = false;
}

// Line r of the grid is FLignes[r], which holds only as long as the grid is not sorted on its own.
// The result is 0 when there is no current row, and the callers then do nothing.
int32_t TFormTCTransfertCharges::CodeCourant() const {
  const int r = Grille->currentRow();
  return r >= 0 && r < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(r)].Code : 0;
}

void TFormTCTransfertCharges::Modifier() {
  const int32_t code = CodeCourant();
  if (code == 0) return;
  std::vector<int32_t> codes;
  for (const TLigneChargeMixte& l : FLignes) codes.push_back(l.Code);
  TFormTCSaisieTransfertCharges f(this);
  // The flag is only ever raised here: closing the entry window without a change must not erase
  // earlier changes that are still to be booked.
  if (f.AfficherFeuille(code, codes, "Modification des charges mixtes")) ModificationFiche = true;
  Rafraichir();
}

void TFormTCTransfertCharges::Supprimer() {
  const int32_t code = CodeCourant();
  if (code == 0) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  SupprimerChargeMixte(code);
  ModificationFiche = true;
  Rafraichir();
  if (FLignes.empty()) {
    // Set before closing, so that an activation during the closing does not ask for a new label
    // because the list is empty.
    FFermeture = true;
    FermerAvecResultat(mrCancel);
  }
}

void TFormTCTransfertCharges::Selectionner() {
  const int32_t code = CodeCourant();
  if (code == 0) return;
  std::string message;
  // A refused toggle changes nothing, so the list is neither refreshed nor marked as modified. The
  // reason is shown when there is one.
  if (!BasculerSelectionChargeMixte(code, message)) {
    if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return;
  }
  ModificationFiche = true;
  Rafraichir();
}

// True creates the entries and false goes through the reconciliation; both menu actions and the
// closing question come here.
void TFormTCTransfertCharges::Generer(bool Ecriture) {
  std::string message;
  // Starts as false, so a generation that is abandoned or reports nothing leaves the changes
  // pending and the question on closing will still be asked.
  bool transfert = false;
  GenererEcritureChargesMixtes(Ecriture, false, false, message, &transfert);
  // The rows are booked once the generator reports the entry transferred.
  if (transfert) ModificationFiche = false;
  Rafraichir();
}

void TFormTCTransfertCharges::SupprimerEcriture() {
  // Looked up again although the button is enabled only when an entry exists: it may have been
  // deleted elsewhere since the last refresh.
  const int32_t ecr = ChercherEcritureParReference("ORI_RCHM", true);
  if (ecr <= 0) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture !", mtConfirmation, mbYesNo) != mrYes) return;
  // The qualified name is required: inside the class, SupprimerEcriture alone finds this method
  // and not the function of the namespace. Success is announced only on eeOk, but the list is
  // refreshed in every case.
  if (::kel::SupprimerEcriture(ecr, false, true, nullptr, true, false, true, false) == eeOk)
    KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
  Rafraichir();
}

bool TFormTCTransfertCharges::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    // The space bar toggles the row and moves down one line, so pressing it repeatedly works
    // through the list. The position is noted before Selectionner refills the grid, and on the
    // last row the cursor stays where it is.
    const int r = Grille->currentRow();
    Selectionner();
    if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, 0);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// The label asked; false when cancelled, or for a blank label confirmed, refused with its warning.
bool DemanderLibelleChargeMixte(QWidget* Parent, std::string& Libelle) {
  QInputDialog saisie(Parent);
  saisie.setWindowTitle("Charges mixtes");
  saisie.setLabelText(QString::fromUtf8("Libellé"));
  if (auto* edit = saisie.findChild<QLineEdit*>()) edit->setMaxLength(32);
  if (ExecuterModal(saisie) != QDialog::Accepted) return false;
  // The label is returned as typed; trimming serves only to test whether it is blank. Since it is
  // written before that test, callers must rely on the result and not on the string.
  Libelle = saisie.textValue().toStdString();
  if (Trim(Libelle).empty()) {
    KelMessageDlg::Afficher("Le libellé doit être renseigné !", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

bool SaisirChargeMixteCompte(const std::string& Compte) {
  std::string libelle;
  if (!DemanderLibelleChargeMixte(QApplication::activeWindow(), libelle)) return false;
  // The row is created from its label alone and read back, which gives its code and the other
  // stored values before the account is added.
  TLigneChargeMixte l = LireChargeMixte(AjouterChargeMixte(libelle));
  l.Charge.CptOri = Compte;
  double taux = 0;
  // The rate of the row is replaced only if one is found for the account.
  if (TauxTVACompteChargeMixte(Compte, taux)) l.Charge.TxTVA = taux;
  // Must be stored before the window opens, because AfficherFeuille reads the row again by its
  // code. With that code alone in the list, the navigation buttons stay on this row.
  EnregistrerChargeMixte(l);
  TFormTCSaisieTransfertCharges f(QApplication::activeWindow());
  f.AfficherFeuille(l.Code, {l.Code}, QString::fromUtf8("Saisie des charges mixtes"));
  // True means that a row was created, whether or not anything was then changed in the entry
  // window.
  return true;
}

void OuvrirChargesMixtes() {
  // The window can live on the stack because AfficherFeuille runs it modally and returns only once
  // it is closed.
  TFormTCTransfertCharges f;
  f.AfficherFeuille();
}

}  // namespace kel
