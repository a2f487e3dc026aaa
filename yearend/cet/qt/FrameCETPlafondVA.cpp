// The value-added cap frame (see FrameCETPlafondVA.h).
#include "yearend/cet/qt/FrameCETPlafondVA.h"
#include "yearend/cet/qt/AttenteCET.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELInfosFenetre.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/cet/Chargement1327CET.h"
#include "yearend/cet/EcrituresPlafondVACET.h"
#include "yearend/cet/Formulaires1327CET.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/qt/F_CET_EditionPlafonVA.h"
#include "yearend/cet/qt/F_CET_Justificatif.h"
#include "yearend/cet/qt/F_CET_PlafonVAEtab.h"
#include "reports/RemplacerDieseEtats.h"
#include "yearend/cet/qt/BoutonsEcritureCET.h"

namespace kel {

namespace {

// Accented text, both the literals here and the strings from the services, is held as UTF-8 in
// std::string. Going through fromUtf8 keeps "Libellé" readable in the widgets.
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
QString Montant(Currency M) { return U(KELFormater::Nombre(M, ktcMonnetaire)); }

// An empty or non-numeric edit counts as 0 instead of raising an error: "7" gives 7, "" gives 0.
// The calculations can therefore read the month edits at any moment, even half typed.
int32_t EntierEdit(const QLineEdit* E) {
  int32_t v = 0;
  return TryStrToInt(Trim(E->text().toStdString()), v) ? v : 0;
}

}  // namespace

// Offers the accounts that start with one of the roots and returns the choice through Compte. On
// false, Compte keeps the value it came in with. An empty Racines adds no WHERE, so the whole
// COMPTE table is listed.
bool ChoisirCompteRacinesCET(const std::vector<std::string>& Racines, std::string& Compte) {
  // The accounts under the roots, each root a bound pattern.
  std::string sql = "SELECT CPT_CODE, CPT_LIB FROM COMPTE";
  // The parameter names are numbered by position and the binding loop below must use the same
  // numbering. Two roots give "WHERE CPT_CODE LIKE :R0 OR CPT_CODE LIKE :R1", and a root "63" is
  // then bound as "63%".
  for (size_t i = 0; i < Racines.size(); ++i) sql += std::string(i == 0 ? " WHERE " : " OR ") + "CPT_CODE LIKE :R" + std::to_string(i);
  TKELQuery q;
  q.SetDatabaseName("DB_D_COMPTA");
  q.SetSQL(sql + " ORDER BY CPT_CODE");
  for (size_t i = 0; i < Racines.size(); ++i) q.ParamByName("R" + std::to_string(i)).SetAsString(Racines[i] + "%");
  q.Open();
  q.Fields()[0]->SetDisplayLabel("N° compte");
  q.Fields()[1]->SetDisplayLabel(U("Libellé").toStdString());
  // This edit is never shown. It carries the current account into the picker and brings the chosen
  // code back out.
  QLineEdit choix;
  choix.setText(U(Compte));
  if (!ChoisirCodeDansEdit(q, choix, "Sélection", "N° compte", ecNormal, 13)) return false;
  Compte = Trim(choix.text().toStdString());
  return true;
}

// Defined here because the unique_ptr members need the full types of what they delete, and this is
// where those headers are included.
TFrameCETPlafondVA::~TFrameCETPlafondVA() = default;

// Builds the widgets first and connects the signals afterwards, so the initial values set below
// trigger no storing. It reads no year and no amount: FrameEnter does that. The std::function
// members get their default windows here and can be replaced after construction.
TFrameCETPlafondVA::TFrameCETPlafondVA(QWidget* Parent)
    : TFrame(Parent), FPrevisualisation1327(std::make_unique<TPrevisualisation>()), FModificationFDP1327(std::make_unique<TModificationFDP>()) {
  setObjectName("FrameCETPlafondVA");
  auto* principal = new QVBoxLayout(this);
  TabControlPlafondVA = new QTabBar(this);
  TabControlPlafondVA->setObjectName("TabControlPlafondVA");
  principal->addWidget(TabControlPlafondVA);
  auto* grille = new QGridLayout;
  int ligne = 0;
  // Each call fills one grid row and moves ligne on, so the order of the calls below is the order
  // on screen. The value label stays blank until MontantCFEGlobal or MAJTabControl writes to it.
  const auto montant = [&](QLabel*& L, const char* Nom, const char* Libelle, const char* Note = nullptr) {
    grille->addWidget(new QLabel(U(Libelle), this), ligne, 0);
    if (Note != nullptr) grille->addWidget(new QLabel(U(Note), this), ligne, 1);
    L = new QLabel(this);
    L->setObjectName(Nom);
    L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L->setFrameShape(QFrame::Panel);
    grille->addWidget(L, ligne, 2);
    ++ligne;
  };
  montant(LabelMonnaieCFE, "LabelMonnaieCFE", "CFE", "(sans les taxes consulaires)");
  montant(LabelMonnaieReductCFE, "LabelMonnaieReductCFE", "Réduction CFE");
  montant(LabelMonnaieTotalCFE, "LabelMonnaieTotalCFE", "Total CFE");
  montant(LabelMonnaieCVAE, "LabelMonnaieCVAE", "CVAE");
  montant(LabelMonnaieReducCVAE, "LabelMonnaieReducCVAE", "Réduction CVAE", "(taxes consulaires, ...)");
  montant(LabelMonnaieTotalCVAE, "LabelMonnaieTotalCVAE", "Total CVAE");
  montant(LabelMonnaieTotalCET, "LabelMonnaieTotalCET", "Total CET à plafonner");
  montant(LabelMonnaieVA, "LabelMonnaieVA", "Valeur ajoutée retenue");
  montant(LabelMonnaieVARetenue, "LabelMonnaieVARetenue", "Valeur ajoutée retenue", "ramenée à 12 mois le cas échéant");
  montant(LabelMonnaieTaux, "LabelMonnaieTaux", "Taux applicable", "%");
  montant(LabelMonnaieTotal, "LabelMonnaieTotal", "Montant du plafonnement");
  montant(LabelMonnaieMtDegrevement, "LabelMonnaieMtDegrevement", "Montant");
  montant(LabelMonnaiePartExercice, "LabelMonnaiePartExercice", "Part exercice");
  principal->addLayout(grille);

  // Pairs a text edit with a spin box kept so narrow that it serves for its arrows. The range 0 to
  // 99 matches the two characters the edit accepts. The two are kept equal by the valueChanged
  // handler one way and by MAJTabControl the other way.
  const auto mois = [&](QLineEdit*& E, QSpinBox*& S, const char* Nom, const char* NomUpDown) {
    E = new QLineEdit(QStringLiteral("12"), this);
    E->setObjectName(Nom);
    E->setMaxLength(2);
    E->setFixedWidth(30);
    E->installEventFilter(this);
    S = new QSpinBox(this);
    S->setObjectName(NomUpDown);
    S->setRange(0, 99);
    S->setValue(12);
    S->setFixedWidth(18);
  };
  auto* lMois = new QHBoxLayout;
  LabelProratise = new QLabel(U("Proratisé sur"), this);
  mois(EditNbMois, UpDownNbMois, "EditNbMois", "UpDownNbMois");
  LabelMois = new QLabel(U("/ 12 mois"), this);
  lMois->addWidget(LabelProratise);
  lMois->addWidget(EditNbMois);
  lMois->addWidget(UpDownNbMois);
  lMois->addWidget(LabelMois);
  lMois->addSpacing(20);
  lMois->addWidget(new QLabel(U("Valeur ajoutée sur"), this));
  mois(EditVARet, UpDownVARet, "EditVARet", "UpDownVARet");
  lMois->addWidget(EditVARet);
  lMois->addWidget(UpDownVARet);
  lMois->addWidget(new QLabel(U("mois"), this));
  lMois->addSpacing(20);
  lMois->addWidget(new QLabel(U("Cotisation minimum"), this));
  DBEditMonnaieCPV_COTIS_MINI = new TEditMonnaie(this);
  DBEditMonnaieCPV_COTIS_MINI->setObjectName("DBEditMonnaieCPV_COTIS_MINI");
  DBEditMonnaieCPV_COTIS_MINI->setMaxLength(12);
  lMois->addWidget(DBEditMonnaieCPV_COTIS_MINI);
  lMois->addStretch();
  principal->addLayout(lMois);

  LabelDegrevement = new QLabel(this);
  LabelDegrevement->setObjectName("LabelDegrevement");
  LabelMontantGlobal = new QLabel(this);
  LabelMontantGlobal->setObjectName("LabelMontantGlobal");
  LabelMontantCotisMini = new QLabel(this);
  LabelMontantCotisMini->setObjectName("LabelMontantCotisMini");
  for (QLabel* l : {LabelDegrevement, LabelMontantGlobal, LabelMontantCotisMini}) principal->addWidget(l);

  // Read-only stops typing but not setText, so an account gets in through ChoisirComptePlafondVA
  // or the stored value loaded by MAJTabControl.
  const auto compte = [&](QLineEdit*& E, QPushButton*& B, const char* Nom, const char* NomBouton, const char* Libelle) {
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(U(Libelle), this));
    E = new QLineEdit(this);
    E->setObjectName(Nom);
    E->setReadOnly(true);
    E->installEventFilter(this);
    B = new QPushButton(QStringLiteral("..."), this);
    B->setObjectName(NomBouton);
    B->setFixedWidth(30);
    h->addWidget(E);
    h->addWidget(B);
    h->addStretch();
    principal->addLayout(h);
  };
  compte(EditChoixCompteCredit, XPBitBtnChoixCompteCredit, "EditChoixCompteCredit", "XPBitBtnChoixCompteCredit", "Compte à imputer crédit");
  compte(EditChoixCompteDebit, XPBitBtnChoixCompteDebit, "EditChoixCompteDebit", "XPBitBtnChoixCompteDebit", "Compte à imputer débit");

  auto* boutons = new QHBoxLayout;
  const auto bouton = [&](QPushButton*& B, const char* Nom, const char* Libelle) {
    B = new QPushButton(U(Libelle), this);
    B->setObjectName(Nom);
    boutons->addWidget(B);
  };
  bouton(XPBitBtnSaisieCFE, "XPBitBtnSaisieCFE", "CFE par établissement...");
  bouton(XPBitBtnReducCFE, "XPBitBtnReducCFE", "Réduction CFE...");
  bouton(XPBitBtnReducCVAE, "XPBitBtnReducCVAE", "Réduction CVAE...");
  // Fills the button, menu and action pointers passed to it, so it has to run before the print
  // menu is attached and before the connections that use them.
  CreerBoutonsEcritureCET(this, boutons, XPBitBtnEcriture, XPBitBtnVisuEcr, XPBitBtnSuppEcr, XPBitBtnEdition, MenuEcriture,
                          MenuItemCreation, MenuItemRapprochement);
  boutons->addStretch();
  principal->addLayout(boutons);
  MenuEdition = new QMenu(this);
  MenuItemCerfa1327CET = MenuEdition->addAction(U("Déclaration 1327CET"));
  MenuItemCerfa1327SCET = MenuEdition->addAction(U("Déclaration 1327SCET"));
  MenuItemRecapPlafondVA = MenuEdition->addAction(U("Récapitulatif Plafond VA"));
  // With a menu attached, a click on the button opens it. That is why no clicked handler is
  // connected for XPBitBtnEdition, only the three actions.
  XPBitBtnEdition->setMenu(MenuEdition);

  // Wraps a handler so that it runs through ExecuterActionFenetre. F is captured by value because
  // the returned closure is called long after this constructor has ended.
  const auto action = [](const std::function<void()>& F) { return [F] { ExecuterActionFenetre(F); }; };
  // Rebuilding the tabs also emits currentChanged. Without the FChargement test,
  // AffichageChargement would start a load for each tab removed or added, while NbreOnglet still
  // describes the previous set.
  connect(TabControlPlafondVA, &QTabBar::currentChanged, this, [this, action](int) {
    if (!FChargement) action([this] { TabControlPlafondVAChange(); })();
  });
  for (QLineEdit* e : {EditNbMois, EditVARet})
    connect(e, &QLineEdit::editingFinished, this, action([this] { EditNbMoisExit(); }));
  // setText does not emit editingFinished, so an arrow click has to call EditNbMoisExit itself to
  // be stored. The FChargement test ignores values set by MAJTabControl, which would otherwise be
  // written straight back.
  for (auto [s, e] : {std::pair{UpDownNbMois, EditNbMois}, std::pair{UpDownVARet, EditVARet}})
    connect(s, &QSpinBox::valueChanged, this, [this, e, action](int V) {
      if (FChargement) return;
      e->setText(QString::number(V));
      action([this] { EditNbMoisExit(); })();
    });
  connect(DBEditMonnaieCPV_COTIS_MINI, &QLineEdit::editingFinished, this, action([this] { DBEditMonnaieCPV_COTIS_MINIExit(); }));
  // Enter stores the amount (its editingFinished) and moves to the next control.
  connect(DBEditMonnaieCPV_COTIS_MINI, &QLineEdit::returnPressed, this, [this] { KELInfosFenetre::FocaliserSuivant(this, true); });
  connect(XPBitBtnChoixCompteCredit, &QPushButton::clicked, this, action([this] { XPBitBtnChoixCompteCreditClick(); }));
  connect(XPBitBtnChoixCompteDebit, &QPushButton::clicked, this, action([this] { XPBitBtnChoixCompteDebitClick(); }));
  connect(XPBitBtnReducCFE, &QPushButton::clicked, this, action([this] { XPBitBtnReducCFEClick(); }));
  connect(XPBitBtnSaisieCFE, &QPushButton::clicked, this, action([this] { XPBitBtnSaisieCFEClick(); }));
  MontrerEtablissements = [](TFormCET_PlafonVAEtab& G, int Masque, const std::string& Titre) { G.AfficherFeuille(CFEva, Masque, Titre); };
  connect(XPBitBtnReducCVAE, &QPushButton::clicked, this, action([this] { XPBitBtnReducCVAEClick(); }));
  connect(MenuItemCreation, &QAction::triggered, this, action([this] { MenuItemCreationClick(); }));
  connect(MenuItemRapprochement, &QAction::triggered, this, action([this] { MenuItemRapprochementClick(); }));
  connect(XPBitBtnVisuEcr, &QPushButton::clicked, this, action([this] { XPBitBtnVisuEcrClick(); }));
  connect(XPBitBtnSuppEcr, &QPushButton::clicked, this, action([this] { XPBitBtnSuppEcrClick(); }));
  connect(MenuItemRecapPlafondVA, &QAction::triggered, this, action([this] { MenuItemRecapPlafondVAClick(); }));
  connect(MenuItemCerfa1327CET, &QAction::triggered, this, action([this] { MenuItemCerfa1327CETClick(); }));
  connect(MenuItemCerfa1327SCET, &QAction::triggered, this, action([this] { MenuItemCerfa1327SCETClick(); }));

  TPrevisualisation& p = *FPrevisualisation1327;
  p.SetZoom(100);
  p.FctCode = "RTXP";
  p.Moniteur().ModeInteraction = false;
  // The preview window receives a plain pointer; the frame keeps ownership of the modification
  // form through FModificationFDP1327.
  p.Moniteur().FenetreFDP = FModificationFDP1327.get();
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) { PreparerPages1327(M); };
  p.Moniteur().SurEvaluerDynas = [this](TFormPrev&, TCChampDynamique& Champ) {
    // The exercise N-1 on the first of two tabs; otherwise the exercise to the revision date (its end without one).
    TPeriodes periodes{};
    // The periods are filled first and slot 0 is replaced afterwards. In the opposite order the
    // period chosen for the displayed tab would be lost.
    RemplirPeriodesExercices(periodes);
    if (NbreOnglet == TPV_LesDeux && TabControlPlafondVA->currentIndex() == 0)
      periodes[0] = TPeriode{DebutExerciceNMoins(1), FinExerciceNMoins(1)};
    else
      periodes[0] = TPeriode{DebutExercice(), DateRevision() != 0 ? DateRevision() : FinExercice()};
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  };
  // A reference the pages do not find is a booklet condition of the layout year.
  p.Moniteur().SurRefsNonTrouvees = [this](const std::string& Valeur) {
    // Gestion1327 is read when the condition is evaluated, not when this handler is installed.
    // Declaration1327 must therefore set it before the preview is opened, as it does.
    return TGenerationES::EvaluerConditionPlaquette(Valeur, Gestion1327 ? MillesimeLiasse1327 : MillesimeLiasse1327S).EnDouble();
  };
  FModificationFDP1327->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] {
      ExecuterActionChamp(*FModificationFDP1327, B.Instructions, Gestion1327 ? MillesimeLiasse1327 : MillesimeLiasse1327S, 0);
    });
  };
  MontrerApercu1327 = [](TPrevisualisation& Apercu) {
    Apercu.Previsualiser();
    Apercu.RafraichirEtats();
  };

  MontrerJustificatif = [](TFormCET_Justificatif& F, const std::string& Colonne, const std::string& Titre) { F.AfficherFeuille(Colonne, Titre); };
  ChoisirCompte = ChoisirCompteRacinesCET;
  MontrerRecap = [](TFormCET_EditionPlafonVA& E) { E.LancerEdition(diPrevu); };
}

// Returning true swallows the key before the edit sees it. In EditNbMois "7" goes through and "a"
// is dropped; in the account edits both are dropped.
bool TFrameCETPlafondVA::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() == QEvent::KeyPress) {
    // Of the characters typed, the account edits take none and the month edits digits only; Escape (which closes
    // the host window), Tab, Enter and the moves go on as usual.
    const QString t = static_cast<QKeyEvent*>(Evenement)->text();
    // Enter, Tab and Escape also arrive as one-character texts, but control characters are not
    // printable. Testing the size alone would block them along with the letters.
    const bool caractere = t.size() == 1 && t[0].isPrint();
    if ((Objet == EditChoixCompteCredit || Objet == EditChoixCompteDebit) && caractere) return true;
    if ((Objet == EditNbMois || Objet == EditVARet) && caractere && !t[0].isDigit()) return true;
  }
  return TFrame::eventFilter(Objet, Evenement);
}

// Tells which of the two years the selected tab stands for. The reads and writes of months,
// minimum, accounts and reductions all pass this value, so what is stored belongs to the year on
// screen.
bool TFrameCETPlafondVA::AnneeNAffichee() const { return OngletAnneeNPlafondVA(NbreOnglet, TabControlPlafondVA->currentIndex()); }

// Entry point at each display of the page. The mask and the year are cleared first because
// AffichageChargement sets them only when there are tabs. With none, AnneeSelect stays empty, and
// that is the state most handlers test before doing anything.
void TFrameCETPlafondVA::FrameEnter() {
  Gestion1327 = true;
  MillesimeLiasse1327 = MillesimeEtats("1327CET1");
  MillesimeLiasse1327S = MillesimeEtats("1327SCET1");
  ColonneMasquer = 0;
  AnneeSelect.clear();
  AffichageChargement();
  MajBoutonsEcriturePlafondVA();
}

// Rebuilds the tabs from the file's years, then loads and computes the selected one. NbreOnglet
// and AnneeSelect have to be set before the two calls at the end, since both depend on the mode
// and the year.
void TFrameCETPlafondVA::AffichageChargement() {
  FChargement = true;
  while (TabControlPlafondVA->count() > 0) TabControlPlafondVA->removeTab(0);
  const TOngletsPlafondVA o = OngletsDossierPlafondVA();
  if (!o.Aucun) {
    for (const std::string& a : o.Onglets) TabControlPlafondVA->addTab(U(a));
    TabControlPlafondVA->setCurrentIndex(o.Selection);
    NbreOnglet = o.Mode;
    ColonneMasquer = o.ColonneMasquer;
    AnneeSelect = o.Onglets[static_cast<size_t>(o.Selection)];
  }
  // FChargement is a plain flag, not a counter: MAJTabControl sets it and clears it again on its
  // own. A caller that needs it to stay true cannot call MAJTabControl in between.
  FChargement = false;
  MAJTabControl();
  MontantCFEGlobal();
}

// Reloads the inputs of the selected tab from storage and overwrites whatever the edits hold. The
// flag matters here: setValue would otherwise fire EditNbMoisExit, which calls MontantCFEGlobal,
// which comes back to this method.
void TFrameCETPlafondVA::MAJTabControl() {
  if (TabControlPlafondVA->count() == 0) return;
  FChargement = true;
  AnneeSelect = TabControlPlafondVA->tabText(TabControlPlafondVA->currentIndex()).toStdString();
  const bool n = AnneeNAffichee();
  const TSaisiesPlafondVA s = LireSaisiesPlafondVA(n);
  EditNbMois->setText(QString::number(s.MoisExercice));
  EditVARet->setText(QString::number(s.MoisVA));
  UpDownNbMois->setValue(s.MoisExercice);
  UpDownVARet->setValue(s.MoisVA);
  DBEditMonnaieCPV_COTIS_MINI->SetMontant(s.CotisationMini);
  EditChoixCompteCredit->setText(U(ComptePlafondVA(n, true)));
  EditChoixCompteDebit->setText(U(ComptePlafondVA(n, false)));
  LabelMonnaieReductCFE->setText(Montant(TotalJustificationsPlafondVA(ColonnePlafondVA("CPV_REDUC_CFE", n))));
  LabelMonnaieReducCVAE->setText(Montant(TotalJustificationsPlafondVA(ColonnePlafondVA("CPV_REDUC_CVAE", n))));
  FChargement = false;
}

// Recomputes and shows the whole page. It starts by reloading the stored inputs, so a handler must
// write its change before calling this, or the change disappears from the screen and from the
// result. The outcome stays in FCalcul and FPart, which the entries and the 1327 declarations read
// later.
void TFrameCETPlafondVA::MontantCFEGlobal() {
  if (AnneeSelect.empty()) return;
  MAJTabControl();
  const int32_t annee = StrToInt(AnneeSelect);
  // Without a row of CET_CVAE the value added shown is kept.
  FCalcul = CalculerPlafondVA(AnneeNAffichee(), annee, EntierEdit(EditVARet), DBEditMonnaieCPV_COTIS_MINI->Montant(), FCalcul.VA);
  const TCalculPlafondVA& c = FCalcul;
  LabelMonnaieVA->setText(Montant(c.VA));
  LabelMonnaieVARetenue->setText(Montant(c.VADouzeMois));
  LabelMonnaieCFE->setText(Montant(c.CFE));
  LabelMonnaieReductCFE->setText(Montant(c.ReducCFE));
  LabelMonnaieTotalCFE->setText(Montant(c.TotalCFE));
  LabelMonnaieCVAE->setText(Montant(c.CVAE));
  LabelMonnaieReducCVAE->setText(Montant(c.ReducCVAE));
  LabelMonnaieTotalCVAE->setText(Montant(c.TotalCVAE));
  LabelMonnaieTotalCET->setText(Montant(c.TotalCET));
  LabelMonnaieTaux->setText(U(KELFormater::Nombre(c.Taux, ktc4Decimales)));
  LabelMonnaieTotal->setText(Montant(c.Plafond));
  LabelMontantGlobal->setText(U(c.Degrevement.LibelleGlobal));
  LabelMontantCotisMini->setVisible(c.Degrevement.CotisationMiniVisible);
  LabelMontantCotisMini->setText(U(c.Degrevement.LibelleCotisMini));
  LabelMonnaieMtDegrevement->setText(Montant(c.Degrevement.Montant));
  const int onglet = TabControlPlafondVA->currentIndex();
  const bool moisVisibles = MoisExerciceVisiblesPlafondVA(NbreOnglet, onglet);
  // The casts are needed because the list mixes QLabel, QLineEdit and QSpinBox pointers, and an
  // initializer list in a range loop must have a single element type.
  for (QWidget* w : {static_cast<QWidget*>(LabelProratise), static_cast<QWidget*>(EditNbMois), static_cast<QWidget*>(UpDownNbMois),
                     static_cast<QWidget*>(LabelMois)})
    w->setVisible(moisVisibles);
  LabelDegrevement->setText(U(TitreDegrevementPlafondVA(NbreOnglet, onglet, DebutExercice(), FinExercice(), DateRevision())));
  // When the months are hidden the exercise takes the full relief: an amount of 1200 gives FPart
  // 1200, whatever EditNbMois contains. Only when they are visible is the month count applied.
  FPart = moisVisibles ? PartExercicePlafondVA(c.Degrevement.Montant, EntierEdit(EditNbMois)) : c.Degrevement.Montant;
  LabelMonnaiePartExercice->setText(Montant(FPart));
}

// Refreshes the displayed rate alone. The cap, the relief and FCalcul keep their values until the
// next MontantCFEGlobal.
void TFrameCETPlafondVA::MAJParametre() {
  if (AnneeSelect.empty()) return;
  LabelMonnaieTaux->setText(U(KELFormater::Nombre(
      Currency::DepuisDouble(LireTauxParametreCET(TableParametresCET, ColonneTauxPlafondVA(StrToInt(AnneeSelect)))), ktc4Decimales)));
}

void TFrameCETPlafondVA::TabControlPlafondVAChange() {
  MAJTabControl();
  MontantCFEGlobal();
}

// Both month counts are written together whichever one changed. An emptied edit becomes "0" first,
// so the text agrees with the 0 that EntierEdit would store.
void TFrameCETPlafondVA::EditNbMoisExit() {
  if (AnneeSelect.empty()) return;
  for (QLineEdit* e : {EditNbMois, EditVARet})
    if (Trim(e->text().toStdString()).empty()) e->setText(QStringLiteral("0"));
  EcrireMoisPlafondVA(AnneeNAffichee(), EntierEdit(EditNbMois), EntierEdit(EditVARet));
  MontantCFEGlobal();
}

void TFrameCETPlafondVA::DBEditMonnaieCPV_COTIS_MINIExit() {
  if (AnneeSelect.empty()) return;
  // Valider comes first so that the typed text is taken in before MontantChange compares it. After
  // the write, MontantEnregistre makes the new amount the reference, so leaving the edit again
  // without a change writes nothing.
  DBEditMonnaieCPV_COTIS_MINI->Valider();
  // An amount left as shown keeps what the row holds (the edit shows it to the cent).
  if (DBEditMonnaieCPV_COTIS_MINI->MontantChange()) {
    EcrireCotisationMiniPlafondVA(AnneeNAffichee(), DBEditMonnaieCPV_COTIS_MINI->Montant());
    DBEditMonnaieCPV_COTIS_MINI->MontantEnregistre();
  }
  MontantCFEGlobal();
}

// The current account is offered as the starting choice. On a cancel nothing is written and the
// focus returns to the "..." button. No recalculation follows, since the account is not an input
// of CalculerPlafondVA.
void TFrameCETPlafondVA::ChoisirComptePlafondVA(bool Credit) {
  if (AnneeSelect.empty()) return;
  QLineEdit* edit = Credit ? EditChoixCompteCredit : EditChoixCompteDebit;
  std::string compte = Trim(edit->text().toStdString());
  if (!ChoisirCompte(RacinesComptesPlafondVA(Credit), compte)) {
    (Credit ? XPBitBtnChoixCompteCredit : XPBitBtnChoixCompteDebit)->setFocus();
    return;
  }
  edit->setText(U(compte));
  EcrireComptePlafondVA(AnneeNAffichee(), Credit, compte);
}

void TFrameCETPlafondVA::XPBitBtnChoixCompteCreditClick() { ChoisirComptePlafondVA(true); }
void TFrameCETPlafondVA::XPBitBtnChoixCompteDebitClick() { ChoisirComptePlafondVA(false); }

// Opens the detail of one reduction for the displayed year, then recomputes. The inner block
// destroys the window before MontantCFEGlobal runs; the label set from TotalJustif is then
// refreshed from the stored lines.
void TFrameCETPlafondVA::Justifier(bool CFE) {
  if (AnneeSelect.empty()) return;
  const std::string colonne = ColonnePlafondVA(CFE ? "CPV_REDUC_CFE" : "CPV_REDUC_CVAE", AnneeNAffichee());
  const std::string titre = std::string(CFE ? "Justificatif réduction CFE " : "Justificatif réduction CVAE ") + AnneeSelect;
  {
    TFormCET_Justificatif f(this);
    MontrerJustificatif(f, colonne, titre);
    (CFE ? LabelMonnaieReductCFE : LabelMonnaieReducCVAE)->setText(Montant(f.TotalJustif()));
  }
  MontantCFEGlobal();
}

void TFrameCETPlafondVA::XPBitBtnReducCFEClick() { Justifier(true); }

// Opens the establishments' grid with some columns hidden. A non-zero ColonneMasquer is used as it
// is, with the title of the first tab. When it is 0 the selected tab decides: the first gives mask
// 4, the second mask 3, each with its own title.
void TFrameCETPlafondVA::XPBitBtnSaisieCFEClick() {
  if (TabControlPlafondVA->count() == 0) return;
  const int onglet = TabControlPlafondVA->currentIndex();
  int masque = ColonneMasquer;
  std::string titre = TabControlPlafondVA->tabText(0).toStdString();
  if (masque == 0) {
    masque = onglet == 0 ? 4 : 3;
    titre = TabControlPlafondVA->tabText(onglet).toStdString();
  }
  {
    TFormCET_PlafonVAEtab g(this);
    MontrerEtablissements(g, masque, titre);
  }
  MontantCFEGlobal();
}
void TFrameCETPlafondVA::XPBitBtnReducCVAEClick() { Justifier(false); }

// Viewing and deletion are enabled only while entries exist. Every action here that may create or
// remove some calls this afterwards, otherwise the buttons would keep their former state.
void TFrameCETPlafondVA::MajBoutonsEcriturePlafondVA() {
  const bool ecritures = EcrituresPlafondVAExistent();
  XPBitBtnVisuEcr->setEnabled(ecritures);
  XPBitBtnSuppEcr->setEnabled(ecritures);
}

namespace {

// Takes a snapshot of the screen for the entry rules, so they need no widget. A missing tab leaves
// its year at the default value. PartExercice is the share last computed, hence that of the tab
// now selected.
TEcranEcriturePlafondVA EcranEcriture(const TFrameCETPlafondVA& F) {
  TEcranEcriturePlafondVA e;
  e.Mode = F.NbreOnglet;
  if (F.TabControlPlafondVA->count() > 0) e.Onglet0 = F.TabControlPlafondVA->tabText(0).toStdString();
  if (F.TabControlPlafondVA->count() > 1) e.Onglet1 = F.TabControlPlafondVA->tabText(1).toStdString();
  e.CompteDebit = F.EditChoixCompteDebit->text().toStdString();
  e.CompteCredit = F.EditChoixCompteCredit->text().toStdString();
  e.PartExercice = F.PartExercice();
  return e;
}

}  // namespace

// Runs the checks without opening a dialog or creating an entry. True means the message is empty;
// otherwise the reason stays in FMessageVerification for the caller.
bool TFrameCETPlafondVA::VerificationPourGenerationAutomatique() {
  FMessageVerification = VerifierGenerationPlafondVA(EcranEcriture(*this));
  return FMessageVerification.empty();
}

// Shared by creation, matching and the unattended run, which differ through Ecriture and FGenAuto.
// The former result is dropped first, so a refused request leaves FORIGenRetour null and cannot be
// mistaken for an earlier success.
void TFrameCETPlafondVA::AttenteEcritureSurTraitement() {
  FORIGenRetour.reset();
  const TDemandeEcriturePlafondVA d = DemandeEcriturePlafondVA(EcranEcriture(*this));
  if (!d.Message.empty()) {
    FMessageVerification = d.Message;
    // An unattended run must not wait on a dialog, so it only gets the text in
    // FMessageVerification. Interactively, the focus goes to the button of the account concerned.
    if (!FGenAuto) {
      KelMessageDlg::Afficher(d.Message, mtWarning, mbOKSeul);
      (d.FocusDebit ? XPBitBtnChoixCompteDebit : XPBitBtnChoixCompteCredit)->setFocus();
    }
    return;
  }
  TOptionsEcriturePlafondVA o;
  o.Ecriture = Ecriture;
  o.GenAuto = FGenAuto;
  FORIGenRetour = GenererEcrituresPlafondVA(d.N_1, d.N, o);
}

void TFrameCETPlafondVA::MenuItemCreationClick() {
  // Ecriture keeps its value from one action to the next, so each menu item sets it before
  // starting the work. Creation would otherwise run as a matching after
  // MenuItemRapprochementClick.
  Ecriture = true;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  MajBoutonsEcriturePlafondVA();
}

void TFrameCETPlafondVA::MenuItemRapprochementClick() {
  Ecriture = false;
  SousAttenteCET("AttenteEcriture", [this] { AttenteEcritureSurTraitement(); });
  MajBoutonsEcriturePlafondVA();
}

void TFrameCETPlafondVA::XPBitBtnVisuEcrClick() {
  TListeEntier liste;
  ListerEcrituresPlafondVA(liste);
  // The entries of both references, shown together.
  std::vector<int32_t> codes;
  for (int i = 0; i < liste.Count(); ++i) codes.push_back(liste.LElements(i));
  VisualiserEcrituresORI(codes);
}

void TFrameCETPlafondVA::XPBitBtnSuppEcrClick() {
  if (KelMessageDlg::Afficher("Confirmez-vous la suppression de l'écriture comptable du plafonnement VA ?", mtConfirmation, mbYesNo) ==
      mrYes)
    SupprimerEcrituresPlafondVA();
  MajBoutonsEcriturePlafondVA();
}

void TFrameCETPlafondVA::MenuItemRecapPlafondVAClick() {
  TFormCET_EditionPlafonVA e(this);
  MontrerRecap(e);
}

void TFrameCETPlafondVA::MenuItemCerfa1327CETClick() { Declaration1327(true); }
void TFrameCETPlafondVA::MenuItemCerfa1327SCETClick() { Declaration1327(false); }

// Settles two flags for Declaration1327. Without stored rows, or when Existe1327CotisMini is
// false, nothing is asked and the data are loaded. Otherwise Yes keeps the stored data, No reloads
// them, and Cancel or closing the box clears both flags, which stops the declaration.
void TFrameCETPlafondVA::DemanderMiseAJour1327(const std::string& Declaration) {
  ContinuerTrt1327 = true;
  Recharger1327 = true;
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", Table1327) == 0 || !Existe1327CotisMini()) return;
  switch (KelMessageDlg::Afficher(QuestionDonnees1327(Declaration), mtConfirmation, mbYesNoCancel)) {
    case mrYes:
      Recharger1327 = false;
      break;
    case mrNo:
      break;
    default:
      ContinuerTrt1327 = Recharger1327 = false;
      break;
  }
}

// Uses the form layout of the year after the displayed one, if available. For 2023 it wants 2024:
// an available 2025 still gives 2024, while an available 2023 asks the user and, on Yes, uses
// 2023. Any other answer stops before data are loaded.
void TFrameCETPlafondVA::Declaration1327(bool CET) {
  if (AnneeSelect.empty()) return;
  Gestion1327 = CET;
  const int32_t annee = StrToInt(AnneeSelect);
  const int32_t disponible = CET ? MillesimeLiasse1327 : MillesimeLiasse1327S;
  int32_t millesime = annee + 1;
  if (disponible < annee + 1) {
    if (KelMessageDlg::Afficher(QuestionMillesime1327(CET ? "1327-CET" : "1327-S-CET", AnneeSelect), mtWarning, mbYesNo) != mrYes) return;
    millesime = disponible;
  }
  DemanderMiseAJour1327(CET ? "1327-CET" : "1327-S-CET");
  TDemande1327 d;
  d.CET = CET;
  d.Millesime = millesime;
  d.Annee = AnneeSelect;
  d.AnneeN = AnneeNAffichee();
  // True for the single N-1 tab and for the first of two tabs. The index alone would not do, since
  // a single tab is also at index 0 in the other modes.
  d.ExerciceN_1 = NbreOnglet == TPV_N_1 || (NbreOnglet == TPV_LesDeux && TabControlPlafondVA->currentIndex() == 0);
  // The computed figures come from the last MontantCFEGlobal, so they are those shown for the
  // selected tab. The minimum and the months are read from their edits.
  d.TotalCVAE = FCalcul.TotalCVAE;
  d.CotisationMini = DBEditMonnaieCPV_COTIS_MINI->Montant();
  d.VADouzeMois = FCalcul.VADouzeMois;
  d.MoisVA = EntierEdit(EditVARet);
  // A cancel has cleared Recharger1327 as well, so neither the load nor the preview takes place.
  // Charger1327 has to come before Apercu1327, so that the pages are prepared after any reload.
  if (Recharger1327) Charger1327(d);
  if (!ContinuerTrt1327) return;
  TPrevisualisation& p = *FPrevisualisation1327;
  // The same preview object serves both declarations and every later call. Without emptying its
  // lists, the pages of the previous declaration would be shown with the new ones.
  p.ViderListeEtats();
  p.NomEtats().clear();
  p.ETitreEtatGED(CET ? "Déclaration 1327-CET" : "Déclaration 1327-S-CET");
  for (const auto& [nom, etat] : Apercu1327(d)) p.AjouterEtat(nom, etat);
  MontrerApercu1327(p);
}

// Called by the preview once a page layout is loaded, and works on that layout's print list. For
// the year 2023 the key is "KEL2023"; AnneeSelect must therefore still be the year for which the
// declaration was started.
void TFrameCETPlafondVA::PreparerPages1327(TFormPrev& Moniteur) {
  const std::string cle = "KEL" + AnneeSelect;
  RemplacerDieseEtats(Moniteur.ListeImpressionVRE(), cle);
}

}  // namespace kel
