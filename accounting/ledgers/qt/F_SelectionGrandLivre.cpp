// The general ledger's windows (see F_SelectionGrandLivre.h).
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_ServicesGED.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string S(const QString& Texte) { return Texte.toStdString(); }

}  // namespace

// ---- The edition form -----------------------------------------------------------------------------------------------

TFormEditionGrandLivre::TFormEditionGrandLivre(QWidget* Parent) : TFicheBDDEdition(Parent), Recap(Edition) {
  setObjectName("FormEditionGrandLivre");
  FctCode = "CEGL";
  ContexteTraductionQR = "#C_GRAND_LIVRE";
  DefinirQuickRep(Edition.QuickRepGrandLivre());
  BoutonsPrev.HintBouton[0] = "Export au format CSV";
  BoutonsPrev.SurClickBouton[0] = [this] { Edition.ExporterCSV(); };
  GestionBoutonPrev = &BoutonsPrev;
  Edition.SurSortie = [this](TQuickRep& Rapport, TImpresPrevue Choix) {
    std::vector<TQuickRep*> rapports{&Rapport};
    // A printed ledger is followed by its recapitulation when asked and the general accounts are in it.
    if (Choix == ipImpres && Edition.ChoixRecap == dsAvecRecap &&
        (Edition.ChoixTrie == dsCycle || !Edition.CptGenerauxFin.empty())) {
      Recap.FDateDeb = Edition.DateDeb, Recap.FDateFin = Edition.DateFin;
      rapports.push_back(&Recap.QuickRepRecapGrandLivre());
    }
    Sortir(rapports, Choix == ipImpres);
  };
}

TFormEditionGrandLivre::~TFormEditionGrandLivre() = default;

void TFormEditionGrandLivre::Sortir(const std::vector<TQuickRep*>& Rapports, bool Imprimer) {
  // The report's captions in the chosen label language.
  SetLangue(Edition.Langue);
  TMultiQuickRep multi;
  multi.ListeQuickReports = Rapports;
  multi.GestionBoutonPrevGen = &BoutonsPrev;
  if (Imprimer)
    multi.Imprimer();
  else
    multi.Previsualiser();
}

// ---- Radio groups -----------------------------------------------------------------------------------------------------

TGroupeRadioGL::TGroupeRadioGL(QWidget* Parent, const std::string& Nom, const std::string& Titre,
                               const std::vector<std::string>& Items, int Choisi)
    : QGroupBox(Q(Titre), Parent) {
  setObjectName(Q(Nom));
  setLayout(new QHBoxLayout);
  for (const std::string& i : Items) AjouterItem(i);
  SetItemIndex(Choisi);
}

void TGroupeRadioGL::AjouterItem(const std::string& Texte) {
  auto* b = new QRadioButton(Q(Texte), this);
  b->setObjectName(objectName() + QString::number(FBoutons.size()));
  layout()->addWidget(b);
  QObject::connect(b, &QRadioButton::clicked, this, [this] {
    if (SurClic) SurClic();
  });
  FBoutons.push_back(b);
}

void TGroupeRadioGL::RetirerDernier() {
  if (FBoutons.empty()) return;
  delete FBoutons.back();
  FBoutons.pop_back();
}

int TGroupeRadioGL::ItemIndex() const {
  for (size_t i = 0; i < FBoutons.size(); ++i)
    if (FBoutons[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TGroupeRadioGL::SetItemIndex(int Index) {
  for (QRadioButton* b : FBoutons) b->setAutoExclusive(false), b->setChecked(false), b->setAutoExclusive(true);
  if (Index >= 0 && Index < Count()) FBoutons[static_cast<size_t>(Index)]->setChecked(true);
}

std::string TGroupeRadioGL::Texte() const {
  const int i = ItemIndex();
  return i < 0 ? std::string() : S(FBoutons[static_cast<size_t>(i)]->text());
}

// ---- The selection window ------------------------------------------------------------------------------------------

TFormSelectionGrandLivre::TFormSelectionGrandLivre(QWidget* Parent)
    : TFicheBDD(Parent), FEdition(std::make_unique<TFormEditionGrandLivre>()) {
  setObjectName("FormSelectionGrandLivre");
  setWindowTitle(Q("Edition des grands-livres"));
  Autorise = [](const std::string& Fonction) { return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours()); };
  DossierSurServeur = [] { return DossierExisteSurServeur(CodeDossierEnCours()); };
  auto* grille = new QGridLayout;
  auto edit = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    return e;
  };
  auto radio = [this](const char* Nom, const char* Texte) {
    auto* r = new QRadioButton(Q(Texte), this);
    r->setObjectName(Nom);
    return r;
  };
  auto caseACocher = [this](const char* Nom, const char* Texte) {
    auto* c = new QCheckBox(Q(Texte), this);
    c->setObjectName(Nom);
    return c;
  };
  CheckBoxClient = caseACocher("CheckBoxClient", "Clients");
  CheckBoxFournisseur = caseACocher("CheckBoxFournisseur", "Fournisseurs");
  CheckBoxGeneraux = caseACocher("CheckBoxGeneraux", "Généraux");
  EditRacineCptDebClient = edit("EditRacineCptDebClient"), EditRacineCptFinClient = edit("EditRacineCptFinClient");
  EditRacineCptDebFournisseur = edit("EditRacineCptDebFournisseur"), EditRacineCptFinFournisseur = edit("EditRacineCptFinFournisseur");
  EditRacineCptDebGeneraux = edit("EditRacineCptDebGeneraux"), EditRacineCptFinGeneraux = edit("EditRacineCptFinGeneraux");
  RadioButtonBorneCl = radio("RadioButtonBorneCl", "Borne"), RadioButtonListeCl = radio("RadioButtonListeCl", "Liste");
  RadioButtonBorneFou = radio("RadioButtonBorneFou", "Borne"), RadioButtonListeFou = radio("RadioButtonListeFou", "Liste");
  RadioButtonBorneGen = radio("RadioButtonBorneGen", "Borne"), RadioButtonListeGen = radio("RadioButtonListeGen", "Liste");
  grille->addWidget(new QLabel(Q("Compte début"), this), 0, 1);
  grille->addWidget(new QLabel(Q("Compte fin"), this), 0, 2);
  grille->addWidget(new QLabel(Q("Type de sélection  "), this), 0, 3);
  int ligne = 1;
  for (auto [c, d, f, b, l] : {std::tuple{CheckBoxClient, EditRacineCptDebClient, EditRacineCptFinClient, RadioButtonBorneCl, RadioButtonListeCl},
                               {CheckBoxFournisseur, EditRacineCptDebFournisseur, EditRacineCptFinFournisseur, RadioButtonBorneFou, RadioButtonListeFou},
                               {CheckBoxGeneraux, EditRacineCptDebGeneraux, EditRacineCptFinGeneraux, RadioButtonBorneGen, RadioButtonListeGen}}) {
    auto* mode = new QWidget(this);
    auto* h = new QHBoxLayout(mode);
    h->addWidget(b), h->addWidget(l);
    grille->addWidget(c, ligne, 0), grille->addWidget(d, ligne, 1), grille->addWidget(f, ligne, 2), grille->addWidget(mode, ligne, 3);
    QCheckBox* caseCat = c;
    connect(c, &QCheckBox::clicked, this, [this, caseCat] { CategorieClick(caseCat); });
    ++ligne;
  }
  GroupBoxCycle = new QGroupBox(Q("Cycles "), this);
  GroupBoxCycle->setObjectName("GroupBoxCycle");
  MaskEditCycleDeb = edit("MaskEditCycleDeb"), MaskEditCycleFin = edit("MaskEditCycleFin");
  for (QLineEdit* e : {MaskEditCycleDeb, MaskEditCycleFin}) e->setInputMask(">A"), e->setParent(GroupBoxCycle);
  auto* cycles = new QHBoxLayout(GroupBoxCycle);
  cycles->addWidget(new QLabel(Q("Début"), GroupBoxCycle)), cycles->addWidget(MaskEditCycleDeb);
  cycles->addWidget(new QLabel(Q("Fin"), GroupBoxCycle)), cycles->addWidget(MaskEditCycleFin);
  RadioGroupTri = new TGroupeRadioGL(this, "RadioGroupTri", "Edition triée par ", {"Comptes", "Cycles", "Libellé (C/F)"}, 0);
  RadioGroupTri->SurClic = [this] { RadioGroupTriClick(); };
  RadioGroupColTiers = new TGroupeRadioGL(this, "RadioGroupColTiers", "Collectifs tiers ", {"Avec", "Sans"}, -1);
  RadioGroupTVA = new TGroupeRadioGL(this, "RadioGroupTVA", "Type TVA", {"Tous", "Débit", "Encaissement"}, 0);
  RadioGroupTVA->SurClic = [this] { RadioGroupTriClick(); };
  CheckBoxRecap = caseACocher("CheckBoxRecap", "Avec édition de la récapitulation");
  CheckBoxExclureODS = caseACocher("CheckBoxExclureODS", "Exclure les journaux Op. diverses (Situ/Inv)");
  CheckBoxDocAnnuel = caseACocher("CheckBoxDocAnnuel", "Annuel");
  CheckBoxDocPermanents = caseACocher("CheckBoxDocPermanents", "Permanents");
  CheckBoxDocGedLies = caseACocher("CheckBoxDocGedLies", "Avec documents GED liés aux écritures");
  connect(CheckBoxDocGedLies, &QCheckBox::clicked, this, [this] { DocGedLiesClick(); });
  RadioGroupSousTotalMensuel = new TGroupeRadioGL(this, "RadioGroupSousTotalMensuel", "Sous total mensuel ", {"Oui", "Non"}, 1);
  RadioGroupSolde = new TGroupeRadioGL(this, "RadioGroupSolde", "Avec comptes soldés ", {"Oui", "Non"}, 0);
  RadioGroupRevisions = new TGroupeRadioGL(this, "RadioGroupRevisions", "Avec cpts révisés ", {"Oui", "Non"}, 0);
  RadioGroupSupervisions = new TGroupeRadioGL(this, "RadioGroupSupervisions", "Avec cpts supervisés ", {"Oui", "Non"}, 0);
  RadioGroupLettre = new TGroupeRadioGL(this, "RadioGroupLettre", "Avec les écritures lettrées ",
                                        {ItemsLettrageGL[0], ItemsLettrageGL[1], ItemsLettrageGL[2]}, 1);
  MaskEditDateDeb = edit("MaskEditDateDeb"), MaskEditDateFin = edit("MaskEditDateFin");
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) e->setInputMask("99/99/9999;_");
  ComboBoxExercice = new QComboBox(this);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  ComboBoxModeEdition = new QComboBox(this);
  ComboBoxModeEdition->setObjectName("ComboBoxModeEdition");
  ComboBoxModeEdition->addItems({"Liste", "Un compte par page"});
  ComboBoxTypeEdition = new QComboBox(this);
  ComboBoxTypeEdition->setObjectName("ComboBoxTypeEdition");
  ComboBoxTypeEdition->addItems({Q("Détaillée"), Q("Centralisée")});
  ComboBoxChoixDernCol = new QComboBox(this);
  ComboBoxChoixDernCol->setObjectName("ComboBoxChoixDernCol");
  CheckBoxCodeReg = caseACocher("CheckBoxCodeReg", "Regroupement");
  EditCodeReg = edit("EditCodeReg");
  connect(CheckBoxCodeReg, &QCheckBox::toggled, this, [this](bool Coche) {
    EditCodeReg->setEnabled(Coche);
    if (!Coche) EditCodeReg->clear();
  });
  RadioGroupNote = new TGroupeRadioGL(this, "RadioGroupNote", "Avec notes comptes", {"Oui", "Non"}, 1);
  RadioGroupNtePieBdx = new TGroupeRadioGL(this, "RadioGroupNtePieBdx", "Avec notes pièce/bdx", {"Oui", "Non"}, 1);
  EditCatNote = edit("EditCatNote"), EditStatNote = edit("EditStatNote");
  RadioGroupNote->SurClic = [this] {
    const bool oui = RadioGroupNote->ItemIndex() == 0 && RadioGroupSupervisions->isEnabled();
    EditCatNote->setEnabled(oui), EditStatNote->setEnabled(oui);
    if (!oui) EditCatNote->clear(), EditStatNote->clear();
  };
  RadioGroupLangue = new TGroupeRadioGL(this, "RadioGroupLangue", "Langue", {"Standard", "Langue 1", "Langue 2"}, 0);
  BitBtnApercu = new QPushButton(Q("&Aperçu..."), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BoutonImprimer = new QPushButton(Q("&Imprimer..."), this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BitBtnAnnuler = new QPushButton(Q("&Fermer"), this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { ApercuGL(false); });
  connect(BoutonImprimer, &QPushButton::clicked, this, [this] { ApercuGL(true); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    FermetureFenetreGL(false);
    reject();
  });

  auto* options = new QGridLayout;
  int o = 0;
  for (QWidget* w : std::vector<QWidget*>{RadioGroupTri, RadioGroupColTiers, RadioGroupTVA, RadioGroupSousTotalMensuel,
                                          RadioGroupSolde, RadioGroupRevisions, RadioGroupSupervisions, RadioGroupLettre,
                                          RadioGroupNote, RadioGroupNtePieBdx, RadioGroupLangue})
    options->addWidget(w, o / 2, o % 2), ++o;
  auto* periode = new QHBoxLayout;
  for (QWidget* w : std::vector<QWidget*>{new QLabel(Q("Date début"), this), MaskEditDateDeb, new QLabel(Q("Date fin"), this),
                                          MaskEditDateFin, new QLabel(Q("Exercice"), this), ComboBoxExercice})
    periode->addWidget(w);
  auto* divers = new QGridLayout;
  int d = 0;
  for (QWidget* w : std::vector<QWidget*>{new QLabel(Q("Mode d'édition"), this), ComboBoxModeEdition,
                                          new QLabel(Q("Type d'édition"), this), ComboBoxTypeEdition,
                                          new QLabel(Q("Dernière colonne"), this), ComboBoxChoixDernCol, CheckBoxCodeReg,
                                          EditCodeReg, new QLabel(Q("Catégorie des notes"), this), EditCatNote,
                                          new QLabel(Q("Statut des notes"), this), EditStatNote, CheckBoxRecap,
                                          CheckBoxExclureODS, CheckBoxDocAnnuel, CheckBoxDocPermanents, CheckBoxDocGedLies})
    divers->addWidget(w, d / 2, d % 2), ++d;
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  for (QPushButton* b : {BitBtnApercu, BoutonImprimer, BitBtnAnnuler}) boutons->addWidget(b);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addWidget(GroupBoxCycle);
  principal->addLayout(periode);
  principal->addLayout(options);
  principal->addLayout(divers);
  principal->addLayout(boutons);
  ApresCreation();
}

TFormSelectionGrandLivre::~TFormSelectionGrandLivre() = default;

void TFormSelectionGrandLivre::ChargementParametre(bool SansFenetre) {
  FModeSansFenetre = SansFenetre;
  for (QRadioButton* b : {RadioButtonBorneCl, RadioButtonBorneFou, RadioButtonBorneGen}) b->setChecked(true);
  SqlInClients.clear(), SqlInFour.clear(), SqlInGen.clear(), MemoGen.clear();
  ComboBoxExercice->clear();
  ComboBoxExercice->addItem(Q("(Date de révision)"));
  ComboBoxExercice->addItem(Q(DateToStr(FinExerciceNPlus(1))));
  ComboBoxExercice->addItem(Q(DateToStr(FinExercice())));
  for (int i = 1; i <= 9; ++i) {
    const TDateTime fin = FinExerciceNMoins(i);
    if (fin == 0) break;
    ComboBoxExercice->addItem(Q(DateToStr(fin)));
  }
  ComboBoxChoixDernCol->clear();
  for (const std::string& t : ItemsDernColGL(MultiDevise(), GEDAutorisee(), GestionQuantitesActive())) ComboBoxChoixDernCol->addItem(Q(t));
  ComboBoxExercice->setCurrentIndex(ExerciceEnCours > 0 && ExerciceEnCours + 2 < ComboBoxExercice->count() ? ExerciceEnCours + 2 : 2);
  ComboBoxExerciceChange();
  ComboBoxModeEdition->setCurrentIndex(0), ComboBoxTypeEdition->setCurrentIndex(0), ComboBoxChoixDernCol->setCurrentIndex(0);
  MaskEditCycleDeb->setText("1"), MaskEditCycleFin->setText("Z");
  TFourchettes f;
  FourchettesParDefaut(f);
  EditRacineCptDebClient->setText(Q(f[0].Deb)), EditRacineCptFinClient->setText(Q(f[0].Fin));
  EditRacineCptDebFournisseur->setText(Q(f[1].Deb)), EditRacineCptFinFournisseur->setText(Q(f[1].Fin));
  EditRacineCptDebGeneraux->setText(Q(f[2].Deb)), EditRacineCptFinGeneraux->setText(Q(f[2].Fin));
  RadioGroupLangue->SetItemIndex(0);
  RadioGroupTri->SetItemIndex(0);
  RadioGroupTriClick();
  if (LettragePartielAutorise() && RadioGroupLettre->Count() < 4) RadioGroupLettre->AjouterItem(ItemsLettrageGL[3]);
  if (!LettragePartielAutorise() && RadioGroupLettre->Count() > 3) RadioGroupLettre->RetirerDernier();
  if (!CptCode.empty()) {
    for (QCheckBox* c : {CheckBoxClient, CheckBoxFournisseur, CheckBoxGeneraux}) c->setChecked(false);
    const char categ = CategorieCompte(CptCode);
    QCheckBox* c = categ == 'C' ? CheckBoxClient : categ == 'F' ? CheckBoxFournisseur : CheckBoxGeneraux;
    QLineEdit* deb = categ == 'C' ? EditRacineCptDebClient : categ == 'F' ? EditRacineCptDebFournisseur : EditRacineCptDebGeneraux;
    QLineEdit* fin = categ == 'C' ? EditRacineCptFinClient : categ == 'F' ? EditRacineCptFinFournisseur : EditRacineCptFinGeneraux;
    c->setChecked(true);
    deb->setText(Q(CptCode)), fin->setText(Q(CptCode));
    CptCode.clear();
  }
  CheckBoxExclureODS->setChecked(false);
  CheckBoxCodeReg->setChecked(false);
  EditCodeReg->setEnabled(false);
  FModeSansFenetre = false;
}

void TFormSelectionGrandLivre::showEvent(QShowEvent* Event) {
  FormShow();
  TFicheBDD::showEvent(Event);
}

void TFormSelectionGrandLivre::FormShow() {
  ChargementParametre(false);
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
  const bool ged = GEDAutorisee();
  const bool nomsDocuments = accesClient || (CabinetAvecClientQuib(CodeCabinetEnCours()) && ged);
  CheckBoxDocAnnuel->setVisible(nomsDocuments);
  CheckBoxDocPermanents->setVisible(nomsDocuments);
  CheckBoxDocGedLies->setVisible(ged && !accesClient);
  if (CheckBoxDocGedLies->isHidden()) {
    CheckBoxDocGedLies->setChecked(false);
    DocGedLiesClick();
  }
  // Outside company access (or for a collaborator in the company's web accounting) the note choices follow
  // "Avec notes comptes"; otherwise they and the supervised accounts are closed.
  if (!accesClient || ConnexionCollaborateur().AccesCollabComptaEntWeb()) {
    RadioGroupNote->SurClic();
  } else {
    for (QWidget* w : std::vector<QWidget*>{EditCatNote, EditStatNote, RadioGroupSupervisions}) w->setEnabled(false);
    EditCatNote->clear(), EditStatNote->clear();
  }
}

void TFormSelectionGrandLivre::ComboBoxExerciceChange() {
  TDateTime deb = 0, fin = 0;
  DatesExerciceGL(ComboBoxExercice->currentIndex(), deb, fin);
  MaskEditDateDeb->setText(Q(DateToStr(deb)));
  MaskEditDateFin->setText(Q(DateToStr(fin)));
  QFont police = MaskEditDateFin->font();
  police.setBold(ComboBoxExercice->currentIndex() == 0);
  MaskEditDateFin->setFont(police);
}

void TFormSelectionGrandLivre::RadioGroupTriClick() {
  const int tri = RadioGroupTri->ItemIndex();
  RadioGroupTVA->setVisible(tri != 1);
  GroupBoxCycle->setVisible(tri == 1);
  auto categorie = [](QCheckBox* C, bool Coche, bool Actif) {
    C->setChecked(Coche);
    C->setEnabled(Actif);
  };
  if (tri == 1) {
    categorie(CheckBoxClient, false, false), categorie(CheckBoxFournisseur, false, false), categorie(CheckBoxGeneraux, true, true);
    const bool borne = RadioButtonBorneGen->isChecked();
    RadioGroupColTiers->setEnabled(borne);
    RadioGroupColTiers->SetItemIndex(borne ? 0 : -1);
    if (!FModeSansFenetre) MaskEditCycleDeb->setFocus();
  } else {
    const bool comptes = tri != 2;
    categorie(CheckBoxClient, true, true), categorie(CheckBoxFournisseur, true, true);
    categorie(CheckBoxGeneraux, comptes, comptes);
    RadioGroupColTiers->setEnabled(false);
    RadioGroupColTiers->SetItemIndex(-1);
    MaskEditCycleDeb->setText("1"), MaskEditCycleFin->setText("Z");
  }
  for (QCheckBox* c : {CheckBoxClient, CheckBoxFournisseur, CheckBoxGeneraux}) CategorieClick(c);
}

void TFormSelectionGrandLivre::CategorieClick(QCheckBox* Case) {
  const bool coche = Case->isChecked();
  QLineEdit *deb, *fin;
  QRadioButton *borne, *liste;
  TFourchettes f;
  FourchettesParDefaut(f);
  size_t rang;
  if (Case == CheckBoxClient)
    deb = EditRacineCptDebClient, fin = EditRacineCptFinClient, borne = RadioButtonBorneCl, liste = RadioButtonListeCl, rang = 0;
  else if (Case == CheckBoxFournisseur)
    deb = EditRacineCptDebFournisseur, fin = EditRacineCptFinFournisseur, borne = RadioButtonBorneFou, liste = RadioButtonListeFou, rang = 1;
  else
    deb = EditRacineCptDebGeneraux, fin = EditRacineCptFinGeneraux, borne = RadioButtonBorneGen, liste = RadioButtonListeGen, rang = 2;
  borne->setChecked(true);
  for (QWidget* w : std::vector<QWidget*>{deb, fin, borne, liste}) w->setEnabled(coche);
  if (!coche) deb->setText(Q(f[rang].Deb)), fin->setText(Q(f[rang].Fin));
}

void TFormSelectionGrandLivre::DocGedLiesClick() {
  const bool coche = CheckBoxDocGedLies->isChecked();
  if (coche) ComboBoxModeEdition->setCurrentIndex(1), ComboBoxTypeEdition->setCurrentIndex(0);
  ComboBoxModeEdition->setEnabled(!coche), ComboBoxTypeEdition->setEnabled(!coche);
  FEdition->Edition.DocGedLie = coche;
}

TChoixSelectionGL TFormSelectionGrandLivre::Choix() const {
  TChoixSelectionGL c;
  auto categorie = [](TCategorieSelectionGL& C, QCheckBox* Case, QRadioButton* Liste, QLineEdit* Deb, QLineEdit* Fin,
                      const std::string& SqlIn) {
    C.Cochee = Case->isChecked();
    C.Liste = Liste->isChecked();
    C.Deb = S(Deb->text()), C.Fin = S(Fin->text());
    C.SqlIn = SqlIn;
  };
  categorie(c.Clients, CheckBoxClient, RadioButtonListeCl, EditRacineCptDebClient, EditRacineCptFinClient, SqlInClients);
  categorie(c.Fournisseurs, CheckBoxFournisseur, RadioButtonListeFou, EditRacineCptDebFournisseur, EditRacineCptFinFournisseur, SqlInFour);
  categorie(c.Generaux, CheckBoxGeneraux, RadioButtonListeGen, EditRacineCptDebGeneraux, EditRacineCptFinGeneraux, SqlInGen);
  c.Generaux.Memo = MemoGen;
  c.Tri = RadioGroupTri->ItemIndex();
  c.CycleDeb = S(MaskEditCycleDeb->text()), c.CycleFin = S(MaskEditCycleFin->text());
  c.ColTiers = RadioGroupColTiers->ItemIndex();
  c.Recap = CheckBoxRecap->isChecked(), c.ExclureODS = CheckBoxExclureODS->isChecked();
  c.TVA = std::max(0, RadioGroupTVA->ItemIndex());
  c.DocAnnuel = CheckBoxDocAnnuel->isChecked(), c.DocPerma = CheckBoxDocPermanents->isChecked();
  c.DocGedLies = CheckBoxDocGedLies->isChecked();
  c.SousTotalMensuel = RadioGroupSousTotalMensuel->ItemIndex() == 0;
  c.Solde = RadioGroupSolde->ItemIndex() == 0, c.Revisions = RadioGroupRevisions->ItemIndex() == 0;
  c.Supervisions = RadioGroupSupervisions->ItemIndex() == 0;
  c.Lettrage = RadioGroupLettre->Texte();
  c.DateDeb = S(MaskEditDateDeb->text()), c.DateFin = S(MaskEditDateFin->text());
  c.Exercice = ComboBoxExercice->currentIndex();
  c.ModePage = ComboBoxModeEdition->currentIndex() == 1, c.Centralise = ComboBoxTypeEdition->currentIndex() == 1;
  c.DernCol = S(ComboBoxChoixDernCol->currentText());
  c.AvecRegroupement = CheckBoxCodeReg->isChecked(), c.Regroupement = S(EditCodeReg->text());
  c.Notes = RadioGroupNote->ItemIndex() == 0, c.NotesPieceBdx = RadioGroupNtePieBdx->ItemIndex() == 0;
  c.CatNote = S(EditCatNote->text()), c.StatNote = S(EditStatNote->text());
  c.Langue = static_cast<uint8_t>(std::max(0, RadioGroupLangue->ItemIndex()));
  return c;
}

bool TFormSelectionGrandLivre::ApercuGL(bool Imprimer) {
  TChoixSelectionGL choix = Choix();
  const bool ok = VerifierSelectionGL(choix, Autorise && Autorise("CPCC"), [](const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT REG_CODE FROM REGROUPEMENT WHERE REG_CODE = " + KELValSQLJet::Instance().Texte(Code));
    return !q->Eof();
  });
  if (!ok) {
    // A refused right brings the window back to what it allows.
    if (choix.Tri != RadioGroupTri->ItemIndex()) {
      RadioGroupTri->SetItemIndex(choix.Tri);
      RadioGroupTriClick();
    }
    CheckBoxGeneraux->setChecked(choix.Generaux.Cochee);
    return false;
  }
  TEditionGrandLivre& e = FEdition->Edition;
  CopierSelectionGL(choix, e, DossierSurServeur && DossierSurServeur());
  e.QuickRepGrandLivre().ReportTitle = "Edition des Grands-Livres";
  FEdition->Recap.QuickRepRecapGrandLivre().ReportTitle = "Récapitulation - Edition des Grands-Livres";
  e.Choix = ipRien;
  if (e.DocGedLie) return ExecuterDocuments(Imprimer);
  if (!e.ExecuterGrandLivre()) return false;
  std::vector<TQuickRep*> rapports{&e.QuickRepGrandLivre()};
  if (e.ChoixRecap == dsAvecRecap) {
    FEdition->Recap.FDateDeb = choix.DateDeb, FEdition->Recap.FDateFin = choix.DateFin;
    rapports.push_back(&FEdition->Recap.QuickRepRecapGrandLivre());
  }
  FEdition->Sortir(rapports, Imprimer);
  if (Imprimer) e.Choix = ipImpres;
  return true;
}

bool TFormSelectionGrandLivre::ExecuterDocuments(bool Imprimer) {
  TEditionGrandLivre& e = FEdition->Edition;
  TDocumentsComptesGL comptes;
  e.ListeCodeCptDaaid = &comptes;
  bool ok = false;
  try {
    ok = e.ExecuterGrandLivre() && VerifierComptesDocumentsGL(comptes);
  } catch (...) {
    e.ListeCodeCptDaaid = nullptr;
    throw;
  }
  e.ListeCodeCptDaaid = nullptr;
  if (!ok) return false;
  FEdition->Sortir({&e.QuickRepGrandLivre()}, Imprimer);
  if (Imprimer) e.Choix = ipImpres;
  return true;
}

void TFormSelectionGrandLivre::FermetureFenetreGL(bool SansFenetre) {
  FModeSansFenetre = SansFenetre;
  ExerciceEnCours = 0;
  CptCode.clear();
  RadioGroupTri->SetItemIndex(0);
  RadioGroupTriClick();
  RadioGroupLettre->SetItemIndex(1);
  FModeSansFenetre = false;
}

}  // namespace kel
