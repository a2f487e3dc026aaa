// The usufructuaries' list and card (see F_SaisieUsufruitier.h).
#include "yearend/partners/qt/F_SaisieUsufruitier.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QIntValidator>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/GestionAssocie.h"
#include "yearend/partners/Immeubles.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"
#include "reports/LiaisonExcel.h"
#include "reports/ui/U_FenetreModification.h"
#include "yearend/partners/Liens2072.h"
#include "yearend/partners/PagesApercu2072.h"
#include "yearend/partners/qt/Apercu2072.h"

namespace kel {

namespace {

// A list window shows the usufructuaries of one partner and opens a modal card that edits them one
// at a time. The card loads them into FListe when shown, copies the record at FCourant to its
// widgets with Afficher and reads it back with Saisie. FInstantane holds the record as first
// displayed, and comparing the two tells whether something has to be saved before moving,
// searching or closing. The caller sets Associe, NbPartAss, Usufruitier and Titre before
// AfficherFeuille, and reads in Usufruitier, after closing, the code of the last card shown.
const char* const ColonnesPaysUsufruit[] = {"USU_PAYSN", "USU_PAYS_DEB", "USU_PAYS_FIN"};

}  // namespace

// ---- Card ------------------------------------------------------------------------------------------------------------

TFormSaisieUsufritier::TFormSaisieUsufritier(QWidget* Parent) : TFicheBDD(Parent) {
  FApercu2072 = std::make_unique<TApercu2072>();
  // The usufructuary's pages ask before a modified page is validated on closing.
  FApercu2072->ModificationFDP().Feuille().FermeOp = foDemander;
  Construire();
  // Closing is decided by ConfirmerFermeture: setting Fermer to false keeps the card open, which
  // is how a refused save prevents the loss of what was typed.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };
}

// Defined here, where TApercu2072 is a complete type, because deleting the object held by
// FApercu2072 requires it.
TFormSaisieUsufritier::~TFormSaisieUsufritier() = default;

// The usufructuary is sought from what the card currently shows, saved or not. The number found
// then serves twice: it selects the pages and is passed to the preview. Nothing is opened when the
// search gives -1 or when the warning is not answered with OK.
void TFormSaisieUsufritier::Previsualiser2072(bool Precedent) {
  if (FListe.empty()) return;
  const TUsufruitier u = Saisie();
  const auto texte = [&u](const char* Champ) {
    const auto t = u.Textes.find(Champ);
    return t == u.Textes.end() ? std::string() : Trim(t->second);
  };
  const auto particulier = u.Booleens.find("USU_PARTICULIER");
  const auto datn = u.Reels.find("USU_DATN");
  // A natural person is sought by its birth name when it has one.
  const std::string nom = texte("USU_NOMJF").empty() ? texte("USU_NOM") : texte("USU_NOMJF");
  // A legal person is identified by its SIRET alone, a natural person by name, first name and
  // birth date, with 0 passed when the record has no date.
  FNumUsufruitier = u.Morale ? ChercherUsufruitierMorale(texte("USU_SIRET"))
                             : ChercherUsufruitierPhysique(nom, texte("USU_PRENOM"), datn == u.Reels.end() ? 0 : datn->second);
  if (FNumUsufruitier == -1) {
    AfficherMessage(MsgUsufruitierNonTrouve2072, mtInformation, mbOKSeul);
    return;
  }
  // The buttons are given as a set of bits, one per button, hence the shifts. The title in the
  // message is the label beside the code, as chosen or as filled by Afficher.
  if (AfficherMessage("Voulez-vous visualiser l'imprimé de " + LabelTitre->text().toStdString() + " " + texte("USU_NOM") + " " +
                          texte("USU_PRENOM") + " ?\nToutes les informations saisies sur le cerfa seront supprimées lors d'une "
                          "regénération d'extra-comptables (Associé - Créer extra-comptable) !",
                      mtWarning, (1u << mbOK) | (1u << mbCancel)) != mrOk)
    return;
  const std::vector<std::string> codes = PagesAssocie2072(u.Morale, particulier != u.Booleens.end() && particulier->second, FNumUsufruitier,
                                                          NbLignesAnnexe1());
  // The year comes from the same call as the captions of the two CERFA buttons, less one for the
  // previous year's button, so the pages opened match the caption clicked.
  FApercu2072->Previsualiser(codes, FNumUsufruitier, MillesimeEtats("2050-1") - (Precedent ? 1 : 0));
}

// Builds both tabs, the side buttons and finally FLiens, which stores pointers to the edits and
// check boxes and so has to be filled after they are created. No record is read here: the widgets
// stay blank until showEvent calls Afficher.
void TFormSaisieUsufritier::Construire() {
  setObjectName("FormSaisieUsufritier");
  Onglets = new QTabWidget(this);
  PageSignaletique = new QWidget;
  PageSuite = new QWidget;
  Onglets->addTab(PageSignaletique, QString::fromUtf8("Signalétique"));
  Onglets->addTab(PageSuite, "Suite");
  QWidget* p = PageSignaletique;
  CheckBoxMorale = new QCheckBox("Personne morale", p);
  CheckBoxMorale->setObjectName("CheckBoxMorale");
  // clicked is emitted for the user's action and not for setChecked, so Afficher can set the box
  // without this code running. Changing the kind of person drops the private-individual status,
  // which belonged to the former kind.
  connect(CheckBoxMorale, &QCheckBox::clicked, this, [this] {
    CheckBoxParticulier->setChecked(false);
    DisposerFiche();
  });
  EditTitre = associesqt::Edit(p, "EditTitre", 5);
  EditTitre->setReadOnly(true);
  BtnTitre = associesqt::Bouton(p, "BtnTitre", "...");
  LabelTitre = new QLabel(p);
  connect(BtnTitre, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      std::string code, libelle;
      // The list of titles depends on the kind of person ticked at that moment. The code is what
      // gets stored, through FLiens; the label is for display and for the preview's question.
      if (associesqt::ChoisirTitre(CheckBoxMorale->isChecked(), code, libelle)) {
        EditTitre->setText(QString::fromStdString(code));
        LabelTitre->setText(QString::fromStdString(libelle));
      }
    });
  });
  LabelNom = new QLabel("Nom", p);
  EditNom = associesqt::Edit(p, "EditNom", 30);
  EditPrenom = associesqt::Edit(p, "EditPrenom", 20);
  EditSiret = associesqt::Edit(p, "EditSiret", 14);
  EditNomJF = associesqt::Edit(p, "EditNomJF", 30);
  EditSpi = associesqt::Edit(p, "EditSpi", 13);
  EditDateNaissance = associesqt::Edit(p, "EditDateNaissance", 10);
  EditDepartement = associesqt::Edit(p, "EditDepartement", 2);
  EditCommuneCode = associesqt::Edit(p, "EditCommuneCode", 5);
  EditCommune = associesqt::Edit(p, "EditCommune", 26);
  EditNumeroDebut = associesqt::Edit(p, "EditNumeroDebut", 4);
  EditVoieDebut = associesqt::Edit(p, "EditVoieDebut", 26);
  EditComplementDebut = associesqt::Edit(p, "EditComplementDebut", 32);
  EditCodePostalDebut = associesqt::Edit(p, "EditCodePostalDebut", 5);
  EditVilleDebut = associesqt::Edit(p, "EditVilleDebut", 26);
  EditInsee = associesqt::Edit(p, "EditInsee", 5);
  EditNumeroFin = associesqt::Edit(p, "EditNumeroFin", 4);
  EditVoieFin = associesqt::Edit(p, "EditVoieFin", 26);
  EditComplementFin = associesqt::Edit(p, "EditComplementFin", 32);
  EditCodePostalFin = associesqt::Edit(p, "EditCodePostalFin", 5);
  EditVilleFin = associesqt::Edit(p, "EditVilleFin", 26);
  for (QLineEdit* e : {EditNumeroDebut, EditNumeroFin}) e->setValidator(new QIntValidator(0, 9999, e));
  EditNbPart = associesqt::Edit(p, "EditNbPart", 15);
  associesqt::EditNombre(EditNbPart, 4);
  EditDateEntree = associesqt::Edit(p, "EditDateEntree", 10);
  EditDateSortie = associesqt::Edit(p, "EditDateSortie", 10);
  // The order birth, start, end must be that of ColonnesPaysUsufruit, since one index serves the
  // names, the widgets and the columns: index 1 makes BtnPaysDebut and writes USU_PAYS_DEB. The
  // pages below use the same index to place each row of country widgets.
  const char* nomsPays[] = {"Naissance", "Debut", "Fin"};
  for (size_t i = 0; i < 3; ++i) {
    LabelsPays[i] = new QLabel(p);
    LabelsPays[i]->setObjectName(QString("LabelPays") + nomsPays[i]);
    BoutonsPays[i] = associesqt::Bouton(p, (std::string("BtnPays") + nomsPays[i]).c_str(), "...");
    BoutonsAucun[i] = associesqt::Bouton(p, (std::string("BtnAucun") + nomsPays[i]).c_str(), "Aucun");
    connect(BoutonsPays[i], &QPushButton::clicked, this, [this, i] {
      ExecuterActionFenetre([this, i] {
        std::string code, libelle;
        if (!associesqt::ChoisirPays(code, libelle)) return;
        // The country code has no edit of its own, so it goes straight into the record in FListe
        // while the label shows its name. Saisie starts from a copy of that record, which is how
        // Modifie notices the change.
        FListe[FCourant].Textes[ColonnesPaysUsufruit[i]] = code;
        LabelsPays[i]->setText(QString::fromStdString(libelle));
      });
    });
    connect(BoutonsAucun[i], &QPushButton::clicked, this, [this, i] {
      // "Aucun" empties the code in the record as well as the label; clearing the label alone
      // would leave the old country to be saved.
      FListe[FCourant].Textes[ColonnesPaysUsufruit[i]].clear();
      LabelsPays[i]->clear();
    });
  }
  const auto pays = [&](size_t i) { return associesqt::RangeePays(LabelsPays[i], BoutonsPays[i], BoutonsAucun[i]); };
  auto* identite = new QGroupBox(QString::fromUtf8("Identité"), p);
  identite->setObjectName("GroupeIdentite");
  auto* fIdentite = new QFormLayout(identite);
  auto* titre = new QHBoxLayout;
  titre->addWidget(EditTitre);
  titre->addWidget(BtnTitre);
  titre->addWidget(LabelTitre, 1);
  fIdentite->addRow("Titre", titre);
  fIdentite->addRow(LabelNom, EditNom);
  fIdentite->addRow(QString::fromUtf8("Prénom"), EditPrenom);
  fIdentite->addRow("Siret", EditSiret);
  fIdentite->addRow("Nom de naissance", EditNomJF);
  fIdentite->addRow("NIF/SPI", EditSpi);
  fIdentite->addRow(QString::fromUtf8("Date d'entrée"), EditDateEntree);
  fIdentite->addRow("Date de sortie", EditDateSortie);
  auto* naissance = new QGroupBox("Naissance", p);
  naissance->setObjectName("GroupeNaissance");
  auto* fNaissance = new QFormLayout(naissance);
  fNaissance->addRow("Date de naissance", EditDateNaissance);
  fNaissance->addRow(QString::fromUtf8("Département"), EditDepartement);
  fNaissance->addRow("Code commune", EditCommuneCode);
  fNaissance->addRow("Commune", EditCommune);
  fNaissance->addRow("Pays", pays(pNaissance));
  auto* debut = new QGroupBox(" Adresse au 1er janvier", p);
  debut->setObjectName("GroupeDebut");
  auto* fDebut = new QFormLayout(debut);
  associesqt::LignesAdresse(fDebut, EditNumeroDebut, EditVoieDebut, EditComplementDebut, EditCodePostalDebut,
                            "Ville", EditVilleDebut, "Pays", pays(pDebut));
  fDebut->addRow("Code INSEE", EditInsee);
  auto* fin = new QGroupBox(QString::fromUtf8(" Adresse au 31 décembre"), p);
  fin->setObjectName("GroupeFin");
  auto* fFin = new QFormLayout(fin);
  associesqt::LignesAdresse(fFin, EditNumeroFin, EditVoieFin, EditComplementFin, EditCodePostalFin,
                            "Ville", EditVilleFin, "Pays", pays(pFin));
  auto* parts = new QFormLayout;
  parts->addRow("Nombre de parts en usufruit", EditNbPart);
  auto* gp = new QGridLayout(p);
  gp->addWidget(CheckBoxMorale, 0, 0);
  gp->addWidget(identite, 1, 0);
  gp->addWidget(naissance, 2, 0);
  gp->addWidget(debut, 1, 1);
  gp->addWidget(fin, 2, 1);
  gp->addLayout(parts, 3, 0);

  QWidget* s = PageSuite;
  EditCompte = associesqt::Edit(s, "EditCompte", 12);
  EditCompteCourant = associesqt::Edit(s, "EditCompteCourant", 12);
  // Letters and digits are accepted, and an empty account too, as the pattern allows zero
  // characters.
  for (QLineEdit* e : {EditCompte, EditCompteCourant}) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Za-z]*"), e));
  // editingFinished comes when the box loses the focus or on Enter, which is when the account is
  // checked and completed. It is not emitted by setText.
  connect(EditCompte, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterCompte(false); }); });
  connect(EditCompteCourant, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterCompte(true); }); });
  EditCompte->setToolTip(associesqt::AideCompteDividende());
  EditCompteCourant->setToolTip(associesqt::AideCompteCourant());
  BtnCompte = associesqt::Bouton(s, "BtnCompte", "...");
  BtnCompteCourant = associesqt::Bouton(s, "BtnCompteCourant", "...");
  connect(BtnCompte, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCompte(false); }); });
  connect(BtnCompteCourant, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCompte(true); }); });
  EditTaux = associesqt::Edit(s, "EditTaux", 8);
  EditTauxAutre = associesqt::Edit(s, "EditTauxAutre", 8);
  associesqt::EditNombre(EditTaux, 4);
  associesqt::EditNombre(EditTauxAutre, 4);
  BtnTauxAutre = associesqt::Bouton(s, "BtnTauxAutre", "...");
  connect(BtnTauxAutre, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirTauxConventionnel(); }); });
  QButtonGroup* gDividende = associesqt::Choix3(s, RetenueDividende, "RetenueDividende", {"Pas de retenue", "Taux légal", "Taux spécifique dividende"});
  QButtonGroup* gAutre = associesqt::Choix3(s, RetenueAutre, "RetenueAutre", {"Pas de retenue", "Taux légal", "Taux conventionnel"});
  associesqt::Choix3(s, StatutSsi, "StatutSsi", {"Non assujetti", "Assujetti", "Ayant-droit"});
  associesqt::Choix3(s, Resultat, "Resultat", {"IS", "BIC", "BA"});
  connect(gDividende, &QButtonGroup::idClicked, this, [this] { DisposerFiche(); });
  // The choice's index gives the rate to display, the current one being passed along so that it
  // can be taken into account. DisposerFiche then opens the box for typing if the conventional
  // rate, the third choice, is selected.
  connect(gAutre, &QButtonGroup::idClicked, this, [this](int Choix) {
    EditTauxAutre->setText(associesqt::Montant(TauxRetenueAutre(Choix, CheckBoxMorale->isChecked(), associesqt::ReelEdit(EditTauxAutre)), 2));
    DisposerFiche();
  });
  CheckBoxPfu = new QCheckBox(QString::fromUtf8("Prélèvement forfaitaire unique"), s);
  CheckBoxPfu->setObjectName("CheckBoxPfu");
  CheckBoxPfuIcc = new QCheckBox(QString::fromUtf8("Prélèvement forfaitaire unique"), s);
  CheckBoxPfuIcc->setObjectName("CheckBoxPfuIcc");
  for (QCheckBox* c : {CheckBoxPfu, CheckBoxPfuIcc}) c->setToolTip(QString::fromUtf8("Le PFU est calculé au taux de 12,80%."));
  CheckBoxExoCsg = new QCheckBox("Exonération de CSG et de CRDS", s);
  CheckBoxParticulier = new QCheckBox(QString::fromUtf8("Assimilé particulier"), s);
  CheckBoxParticulier->setObjectName("CheckBoxParticulier");
  CheckBoxHolding = new QCheckBox("Holding", s);
  connect(CheckBoxParticulier, &QCheckBox::clicked, this, [this] {
    // DisposerFiche hides the holding box once this one is ticked, but Saisie reads hidden boxes
    // too. Without the reset, a holding status the user can no longer see would still be saved.
    CheckBoxHolding->setChecked(false);
    DisposerFiche();
  });
  auto* ifu = new QGroupBox("IFU-2561", s);
  ifu->setObjectName("GroupeIfu");
  auto* lIfu = new QVBoxLayout(ifu);
  auto* icc = new QGroupBox(QString::fromUtf8("Intérêts de compte courant"), ifu);
  auto* fIcc = new QFormLayout(icc);
  auto* lCourant = new QHBoxLayout;
  lCourant->addWidget(EditCompteCourant);
  lCourant->addWidget(BtnCompteCourant);
  fIcc->addRow("Compte courant", lCourant);
  fIcc->addRow(CheckBoxPfuIcc);
  auto* dividendes = new QGroupBox("Dividendes", ifu);
  auto* lDividendes = new QVBoxLayout(dividendes);
  auto* fCompte = new QFormLayout;
  auto* lCompte = new QHBoxLayout;
  lCompte->addWidget(EditCompte);
  lCompte->addWidget(BtnCompte);
  fCompte->addRow("Compte dividendes", lCompte);
  lDividendes->addLayout(fCompte);
  for (QRadioButton* r : RetenueDividende) lDividendes->addWidget(r);
  lDividendes->addWidget(EditTaux);
  lDividendes->addWidget(CheckBoxPfu);
  auto* retenue = new QGroupBox(QString::fromUtf8("Retenue à la source - Non-résidents"), ifu);
  auto* lRetenue = new QVBoxLayout(retenue);
  for (QRadioButton* r : RetenueAutre) lRetenue->addWidget(r);
  auto* lTauxAutre = new QHBoxLayout;
  lTauxAutre->addWidget(EditTauxAutre);
  lTauxAutre->addWidget(BtnTauxAutre);
  lRetenue->addLayout(lTauxAutre);
  retenue->setToolTip(associesqt::AideSocietesEtrangeres());
  auto* ssi = new QGroupBox(QString::fromUtf8("Sécurité sociale des indépendants (SSI)"), ifu);
  ssi->setObjectName("GroupeSsi");
  ssi->setToolTip(associesqt::AideSsi());
  auto* lSsi = new QVBoxLayout(ssi);
  for (QRadioButton* r : StatutSsi) lSsi->addWidget(r);
  auto* europeen = new QGroupBox(QString::fromUtf8("Régime social européen"), ifu);
  europeen->setObjectName("GroupeEuropeen");
  europeen->setToolTip(associesqt::AideRegimeEuropeen());
  (new QVBoxLayout(europeen))->addWidget(CheckBoxExoCsg);
  for (QWidget* w : std::initializer_list<QWidget*>{icc, retenue, ssi, dividendes, europeen}) lIfu->addWidget(w);
  auto* sci = new QGroupBox("SCI", s);
  sci->setObjectName("GroupeSci");
  auto* fSci = new QFormLayout(sci);
  fSci->addRow(CheckBoxParticulier);
  fSci->addRow(CheckBoxHolding);
  auto* lResultat = new QHBoxLayout;
  for (QRadioButton* r : Resultat) lResultat->addWidget(r);
  LabelResultat = new QLabel(QString::fromUtf8("Catégorie du résultat"), sci);
  fSci->addRow(LabelResultat, lResultat);
  const int annee = MillesimeEtats("2050-1");
  BtnCerfaPrecedent = associesqt::Bouton(sci, "BtnCerfaPrecedent", "");
  BtnCerfaCourant = associesqt::Bouton(sci, "BtnCerfaCourant", "");
  BtnCerfaPrecedent->setText(QString::fromStdString(Format("CERFA 2072 - Millésime %d", annee - 1)));
  BtnCerfaCourant->setText(QString::fromStdString(Format("CERFA 2072 - Millésime %d", annee)));
  connect(BtnCerfaPrecedent, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Previsualiser2072(true); }); });
  connect(BtnCerfaCourant, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Previsualiser2072(false); }); });
  fSci->addRow(BtnCerfaPrecedent);
  fSci->addRow(BtnCerfaCourant);
  auto* gs = new QHBoxLayout(s);
  gs->addWidget(ifu, 1);
  gs->addWidget(sci);

  std::array<QPushButton*, 4> navigateur{};
  // The helper fills the array with the four buttons in the order first, previous, next, last, and
  // sends their clicks to Deplacer.
  QHBoxLayout* navigation = associesqt::Navigateur(this, navigateur, [this](TDBNavigator::TBouton B) { Deplacer(B); });
  BtnPremier = navigateur[0];
  BtnPrecedent = navigateur[1];
  BtnSuivant = navigateur[2];
  BtnDernier = navigateur[3];
  BitBtnAjouter = associesqt::Bouton(this, "BitBtnAjouter", "&Ajouter...");
  auto* menu = new QMenu(BitBtnAjouter);
  ActionAjoutSelection = menu->addAction(QString::fromUtf8("Ajout d'un usufruitier par sélection ..."));
  ActionAjout = menu->addAction(QString::fromUtf8("Ajout d'un usufruitier ..."));
  BitBtnAjouter->setMenu(menu);
  connect(ActionAjoutSelection, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { AjouterParSelection(); }); });
  connect(ActionAjout, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  BitBtnChercher = associesqt::Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnSupprimer = associesqt::Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Chercher(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(BitBtnSupprimer);
  boutons->addWidget(BitBtnFermer);
  boutons->addLayout(navigation);
  boutons->addWidget(BitBtnChercher);
  boutons->addWidget(BitBtnAjouter);
  boutons->addStretch();
  auto* principal = new QHBoxLayout(this);
  principal->addWidget(Onglets, 1);
  principal->addLayout(boutons);

  // Each row ties a widget to a field and a kind: T text, E integer, R real, D date, B check box.
  // The letter decides both the map of the record and the cast applied to the widget, so B must go
  // with a QCheckBox and the others with a QLineEdit. The kind of person, the number of shares,
  // the countries and the radio choices have no row here: Afficher and the code that reads or
  // edits them handle them by name, and a new field of that sort must be added on both sides.
  FLiens = {{EditTitre, "USU_TITRE", 'T'},           {EditNom, "USU_NOM", 'T'},
            {EditPrenom, "USU_PRENOM", 'T'},         {EditSiret, "USU_SIRET", 'T'},
            {EditNomJF, "USU_NOMJF", 'T'},           {EditSpi, "USU_SPI", 'T'},
            {EditDateNaissance, "USU_DATN", 'D'},    {EditDepartement, "USU_DEPN", 'T'},
            {EditCommuneCode, "USU_COMN_CODE", 'T'}, {EditCommune, "USU_COMN", 'T'},
            {EditNumeroDebut, "USU_NUM_DEB", 'E'},   {EditVoieDebut, "USU_ADRESSE_DEB", 'T'},
            {EditComplementDebut, "USU_CPLT_DEB", 'T'}, {EditCodePostalDebut, "USU_CP_DEB", 'T'},
            {EditVilleDebut, "USU_VILLE_DEB", 'T'},  {EditInsee, "USU_CODE_INSEE", 'T'},
            {EditNumeroFin, "USU_NUM_FIN", 'E'},     {EditVoieFin, "USU_ADRESSE_FIN", 'T'},
            {EditComplementFin, "USU_CPLT_FIN", 'T'}, {EditCodePostalFin, "USU_CP_FIN", 'T'},
            {EditVilleFin, "USU_VILLE_FIN", 'T'},    {EditDateEntree, "USU_DATE_ENTREE", 'D'},
            {EditDateSortie, "USU_DATE_SORTIE", 'D'}, {EditCompte, "USU_NUM_CPT", 'T'},
            {EditCompteCourant, "USU_NUM_CPT_ICC", 'T'}, {EditTaux, "USU_RETTX", 'R'},
            {EditTauxAutre, "USU_RETTX_AUTRE", 'R'}, {CheckBoxParticulier, "USU_PARTICULIER", 'B'},
            {CheckBoxHolding, "USU_HOLDING", 'B'},   {CheckBoxPfu, "USU_PFU", 'B'},
            {CheckBoxPfuIcc, "USU_PFU_ICC", 'B'},    {CheckBoxExoCsg, "USU_EXO_CSG_CRDS", 'B'}};
  resize(1000, 700);
  ApresCreation();
}

int TFormSaisieUsufritier::AfficherFeuille() { return ExecuterModal(*this); }

// The list is read again each time the card is shown, so Associe, Usufruitier and Titre must be
// set beforehand.
void TFormSaisieUsufritier::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  setWindowTitle(QString::fromStdString(Titre));
  ExecuterActionFenetre([this] {
    FListe = ChargerUsufruitiers(Associe);
    // The card goes through the usufructuaries by name.
    std::stable_sort(FListe.begin(), FListe.end(), [](const TUsufruitier& A, const TUsufruitier& B) {
      const auto nom = [](const TUsufruitier& U) {
        const auto n = U.Textes.find("USU_NOM");
        return n == U.Textes.end() ? std::string() : n->second;
      };
      return nom(A) < nom(B);
    });
    // A blank record gives the card something to show and edit for a partner without
    // usufructuaries, and makes FListe[FCourant] valid for Afficher and Saisie.
    if (FListe.empty()) FListe.push_back(TUsufruitier{});
    // A code of 0, or one that is not in the list, leaves the card on the first name.
    size_t courant = 0;
    for (size_t i = 0; i < FListe.size(); ++i)
      if (Usufruitier != 0 && FListe[i].UsuCode == Usufruitier) courant = i;
    // The dividend account takes as many characters as the dossier's accounts have, or 12 when
    // that length is not known to be above zero.
    EditCompte->setMaxLength(LongueurCompteDossier() > 0 ? LongueurCompteDossier() : 12);
    Afficher(courant);
  });
}

// Copies one record to the widgets; Index must be within FListe. The order counts: the fields
// first, then the choices and labels that depend on them, then what may be edited, then the
// layout, and the snapshot last. Unsaved typing is overwritten, so callers deal with it
// beforehand.
void TFormSaisieUsufritier::Afficher(size_t Index) {
  FCourant = Index;
  FAffichage = true;
  const TUsufruitier& u = FListe[FCourant];
  CheckBoxMorale->setChecked(u.Morale);
  for (const TLien& l : FLiens) {
    switch (l.Genre) {
      case 'B': {
        const auto b = u.Booleens.find(l.Champ);
        static_cast<QCheckBox*>(l.Controle)->setChecked(b != u.Booleens.end() && b->second);
        break;
      }
      case 'E': {
        const auto e = u.Entiers.find(l.Champ);
        const int32_t n = e == u.Entiers.end() ? 0 : e->second;
        // A street number of 0 is shown as an empty box, just like a field the record does not
        // have.
        static_cast<QLineEdit*>(l.Controle)->setText(n == 0 ? QString() : QString::number(n));
        break;
      }
      case 'R': {
        const auto r = u.Reels.find(l.Champ);
        // Rates are shown with two decimals, whatever precision the record holds.
        static_cast<QLineEdit*>(l.Controle)->setText(associesqt::Montant(r == u.Reels.end() ? 0 : r->second, 2));
        break;
      }
      case 'D': {
        const auto r = u.Reels.find(l.Champ);
        const double d = r == u.Reels.end() ? 0 : r->second;
        // Dates live in the Reels map beside the rates, and 0 means no date, shown as an empty
        // box.
        static_cast<QLineEdit*>(l.Controle)->setText(d == 0 ? QString() : QString::fromStdString(DateToStr(d)));
        break;
      }
      default: {
        const auto t = u.Textes.find(l.Champ);
        static_cast<QLineEdit*>(l.Controle)->setText(t == u.Textes.end() ? QString() : QString::fromStdString(t->second));
      }
    }
  }
  const auto entier = [&u](const char* Champ) {
    const auto e = u.Entiers.find(Champ);
    return e == u.Entiers.end() ? 0 : e->second;
  };
  const auto choisir = [](const std::array<QRadioButton*, 3>& Boutons, int Valeur) {
    // A stored value outside 0 to 2 selects the first button: 1 gives the second, while 5 or -1
    // gives the first. One button is thus checked on each card, whatever the row holds.
    Boutons[static_cast<size_t>(Valeur >= 0 && Valeur < 3 ? Valeur : 0)]->setChecked(true);
  };
  choisir(RetenueDividende, entier("USU_RETENU"));
  choisir(RetenueAutre, entier("USU_RETENU_AUTRE"));
  // The legal rate on a foreign company's profits is the law's, whatever the row kept: shown as such, and stored with the
  // usufructuary's next change.
  if (RetenueAutre[1]->isChecked()) EditTauxAutre->setText(associesqt::Montant(TauxRetenueAutre(1, u.Morale, 0), 2));
  choisir(StatutSsi, entier("USU_INFO_RSI"));
  choisir(Resultat, entier("USU_RESULTAT"));
  EditNbPart->setText(associesqt::Montant(u.NbPart, 4));
  const auto titre = u.Textes.find("USU_TITRE");
  LabelTitre->setText(QString::fromStdString(LibelleTitreTiers(titre == u.Textes.end() ? std::string() : titre->second, u.Morale)));
  for (size_t i = 0; i < 3; ++i) {
    const auto c = u.Textes.find(ColonnesPaysUsufruit[i]);
    const std::string code = c == u.Textes.end() ? std::string() : c->second;
    // A blank code gives an empty label directly, with no search for a country name.
    LabelsPays[i]->setText(QString::fromStdString(Trim(code).empty() ? std::string() : LibellePaysEDI(code)));
  }
  // A partner's or another bare owner's usufructuary is kept by its link: only its shares are typed here.
  const bool propre = !u.EstUnAssocie() && !u.EstCommun();
  // This agrees with Saisie, which reads just the number of shares for such a record. That box
  // lies outside these groups and so stays open for typing.
  for (const char* g : {"GroupeIdentite", "GroupeNaissance", "GroupeDebut", "GroupeFin", "GroupeIfu"}) findChild<QGroupBox*>(g)->setEnabled(propre);
  CheckBoxMorale->setEnabled(propre);
  // The SCI group is not disabled as a whole: its two CERFA buttons must still open the pages of a
  // linked usufructuary, so its entry widgets are disabled one at a time.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxParticulier, CheckBoxHolding, Resultat[0], Resultat[1], Resultat[2]})
    w->setEnabled(propre);
  // The flag covers the disabling above as well as the filling: an account box that had the focus
  // may lose it when its group is disabled, which would start QuitterCompte on a card being
  // replaced.
  FAffichage = false;
  DisposerFiche();
  // The snapshot is read back from the widgets and not copied from the record, because display can
  // alter a value. Shares of 33.33333 are shown with four decimals; compared with the raw record,
  // a card nobody touched would seem changed and be saved.
  FInstantane = Saisie();
}

// Works out what is visible or enabled from the current ticks and choices, and changes no entered
// value. It is therefore called after each click that affects the layout and at the end of
// Afficher. A hidden field keeps its content, which Saisie still reads.
void TFormSaisieUsufritier::DisposerFiche() {
  const bool morale = CheckBoxMorale->isChecked();
  const bool sci = PlanReferenceDossier() == "SCI";
  LabelNom->setText(morale ? "Raison sociale" : "Nom");
  EditPrenom->setVisible(!morale);
  EditNomJF->setVisible(!morale);
  EditSiret->setVisible(morale);
  findChild<QGroupBox*>("GroupeNaissance")->setVisible(!morale);
  findChild<QGroupBox*>("GroupeSsi")->setVisible(!morale);
  // The European scheme concerns a natural person whose dividends bear no withholding, that is
  // with the first of the three choices selected.
  findChild<QGroupBox*>("GroupeEuropeen")->setVisible(!morale && !RetenueDividende[1]->isChecked() && !RetenueDividende[2]->isChecked());
  // A legal person treated as a private individual has neither holding status nor result category.
  CheckBoxHolding->setVisible(!CheckBoxParticulier->isChecked());
  for (QRadioButton* r : Resultat) r->setVisible(!CheckBoxParticulier->isChecked());
  LabelResultat->setVisible(!CheckBoxParticulier->isChecked());
  findChild<QGroupBox*>("GroupeSci")->setVisible(sci);
  // The tax number is shown when both conditions hold: an SCI dossier and a natural person.
  EditSpi->setVisible(sci && !morale);
  // A dividend rate can be typed with the third choice alone; under the first two the box is shown
  // but closed. The two lines that follow apply the same rule to the other withholding.
  EditTaux->setEnabled(RetenueDividende[2]->isChecked());
  EditTauxAutre->setEnabled(RetenueAutre[2]->isChecked());
  BtnTauxAutre->setEnabled(RetenueAutre[2]->isChecked());
}

// Builds the record the card describes without writing anything. It starts from a copy of the one
// in FListe so that what has no widget, such as UsuCode and the country codes, is carried over.
// FListe must not be empty.
TUsufruitier TFormSaisieUsufritier::Saisie() const {
  TUsufruitier u = FListe[FCourant];
  // For a linked usufructuary the other widgets are display only, so they are not read and the
  // record keeps its own values.
  if (u.EstUnAssocie() || u.EstCommun()) {
    u.NbPart = associesqt::ReelEdit(EditNbPart);
    return u;
  }
  u.Morale = CheckBoxMorale->isChecked();
  for (const TLien& l : FLiens) {
    switch (l.Genre) {
      case 'B': u.Booleens[l.Champ] = static_cast<QCheckBox*>(l.Controle)->isChecked(); break;
      case 'E': u.Entiers[l.Champ] = associesqt::EntierEdit(static_cast<QLineEdit*>(l.Controle)); break;
      case 'R': u.Reels[l.Champ] = associesqt::ReelEdit(static_cast<QLineEdit*>(l.Controle)); break;
      case 'D': {
        TDateTime d = 0;
        TryStrToDate(Trim(associesqt::Texte(static_cast<QLineEdit*>(l.Controle))), d);
        // The date goes to Reels, where Afficher looks for it.
        u.Reels[l.Champ] = d;
        break;
      }
      default: u.Textes[l.Champ] = associesqt::Texte(static_cast<QLineEdit*>(l.Controle));
    }
  }
  // The position of the checked button, 0 to 2, is the value stored, the reverse of what choisir
  // does in Afficher. With none checked the answer is 0, the same default as there.
  const auto choix = [](const std::array<QRadioButton*, 3>& Boutons) {
    for (int i = 0; i < 3; ++i)
      if (Boutons[static_cast<size_t>(i)]->isChecked()) return i;
    return 0;
  };
  u.Entiers["USU_RETENU"] = choix(RetenueDividende);
  u.Entiers["USU_RETENU_AUTRE"] = choix(RetenueAutre);
  u.Entiers["USU_INFO_RSI"] = choix(StatutSsi);
  u.Entiers["USU_RESULTAT"] = choix(Resultat);
  u.NbPart = associesqt::ReelEdit(EditNbPart);
  return u;
}

// The test for an empty list comes first because Saisie reads FListe[FCourant], which no longer
// exists once the last card is deleted.
bool TFormSaisieUsufritier::Modifie() const { return !FListe.empty() && !(Saisie() == FInstantane); }

// Finds the widget to focus for a refused field. The number of shares and the dividend withholding
// are answered by name as they have no row in FLiens; for an unknown field the result is null and
// the caller leaves the focus alone.
QWidget* TFormSaisieUsufritier::ControleDuChamp(const std::string& Champ) const {
  if (Champ == "USU_NBPART") return EditNbPart;
  if (Champ == "USU_RETENU") return RetenueDividende[0];
  for (const TLien& l : FLiens)
    if (Champ == l.Champ) return l.Controle;
  return nullptr;
}

// Checks the card, then the ceiling on shares, and writes the record if both pass. False means
// that nothing was written and that the user has been told why; callers that are about to leave
// the card use it to stay there.
bool TFormSaisieUsufritier::EnregistrerUsufruitierCourant() {
  TUsufruitier u = Saisie();
  bool echec = false;
  // The loop does not stop at the first refusal: each message is shown in turn and the focus ends
  // on the last refused field that has a widget. A question answered Yes is waived; a plain
  // message, even an informative one, blocks the save.
  for (const TRefusUsufruitier& r : ControlerUsufruitier(u, associesqt::Texte(EditNbPart), PlanReferenceDossier() == "SCI")) {
    const int reponse = KelMessageDlg::Afficher(r.Message, r.Information ? mtInformation : mtWarning, r.Question ? mbYesNo : mbOKSeul);
    if (r.Question && reponse == mrYes) continue;
    echec = true;
    Onglets->setCurrentWidget(r.Onglet == "Suite" ? PageSuite : PageSignaletique);
    if (QWidget* w = ControleDuChamp(r.Champ)) w->setFocus();
  }
  if (echec) return false;
  // The ceiling is checked with the new number of shares and with the one the card had when
  // displayed, before anything is written.
  if (!PlafondUsufruitRespecte(Associe, NbPartAss, u.NbPart, FInstantane.NbPart)) {
    KelMessageDlg::Afficher(MsgPlafondUsufruit, mtWarning, mbOKSeul);
    Onglets->setCurrentWidget(PageSignaletique);
    EditNbPart->setFocus();
    return false;
  }
  // The code returned is put in the record, so that a usufructuary just created is known by it
  // when the card is deleted or closed.
  u.UsuCode = EnregistrerUsufruitier(Associe, u);
  FListe[FCourant] = u;
  // Taking the saved record as the new snapshot makes Modifie answer no until the next change.
  FInstantane = u;
  return true;
}

void TFormSaisieUsufritier::Deplacer(TDBNavigator::TBouton Bouton) {
  // Taking the focus away from the box being typed in makes it finish its edit, so an account is
  // checked and completed before Saisie reads it. This matters for F7 and F8, which do not move
  // the focus by themselves.
  BitBtnChercher->setFocus();
  if (Modifie() && !EnregistrerUsufruitierCourant()) return;
  size_t i = FCourant;
  // Moves stop at both ends: with three cards, next on index 2 stays on 2 and previous on 0 stays
  // on 0. The default case is the last card.
  switch (Bouton) {
    case TDBNavigator::nbFirst: i = 0; break;
    case TDBNavigator::nbPrior: i = i > 0 ? i - 1 : 0; break;
    case TDBNavigator::nbNext: i = i + 1 < FListe.size() ? i + 1 : i; break;
    default: i = FListe.size() - 1; break;
  }
  Afficher(i);
}

// F7 shows the previous card and F8 the next, through the same path as the navigation buttons, so
// a changed card is saved first. Both keys are consumed here; the others go to the base form.
void TFormSaisieUsufritier::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F7 || Event->key() == Qt::Key_F8) {
    const bool suivant = Event->key() == Qt::Key_F8;
    ExecuterActionFenetre([&] { Deplacer(suivant ? TDBNavigator::nbNext : TDBNavigator::nbPrior); });
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

void TFormSaisieUsufritier::Ajouter() {
  if (Modifie()) EnregistrerUsufruitierCourant();
  // The new record exists in FListe alone. Being displayed, it becomes its own snapshot, so
  // leaving it untouched writes nothing to the database.
  FListe.push_back(TUsufruitier{});
  Afficher(FListe.size() - 1);
}

void TFormSaisieUsufritier::AjouterParSelection() {
  if (Modifie()) EnregistrerUsufruitierCourant();
  // The list in memory is passed along with the partner, so the search for candidates can take
  // into account the cards added but not yet saved. With no candidate, no dialog opens.
  const std::vector<TCandidatUsufruit> candidats = CandidatsUsufruit(Associe, FListe);
  QStringList noms;
  for (const TCandidatUsufruit& c : candidats) noms << QString::fromStdString(c.Nom);
  if (noms.isEmpty()) return;
  bool ok = false;
  const QString choisi = QInputDialog::getItem(this, QString::fromUtf8("Sélection"), "Nom / Raison sociale", noms, 0, false, &ok);
  if (!ok) return;
  // The names were added in the order of the candidates, so the position of the chosen name is
  // that of the candidate.
  const int i = static_cast<int>(noms.indexOf(choisi));
  if (i < 0) return;
  FListe.push_back(UsufruitierChoisi(candidats[static_cast<size_t>(i)]));
  Afficher(FListe.size() - 1);
}

void TFormSaisieUsufritier::Chercher() {
  // What was typed on the shown usufructuary is saved before another is shown; a refused save keeps it shown.
  if (Modifie() && !EnregistrerUsufruitierCourant()) return;
  QStringList noms;
  for (const TUsufruitier& u : FListe) {
    const auto nom = u.Textes.find("USU_NOM");
    const auto prenom = u.Textes.find("USU_PRENOM");
    // One line per card, in the order of FListe, so that a position in this list is also a card
    // index. A missing name or first name simply leaves its part empty.
    noms << QString::fromStdString((nom == u.Textes.end() ? std::string() : nom->second) + " " +
                                   (prenom == u.Textes.end() ? std::string() : prenom->second));
  }
  bool ok = false;
  // The dialog opens on the card currently shown; cancelling it leaves that card in place.
  const QString choisi = QInputDialog::getItem(this, QString::fromUtf8("Sélection"), "Nom / Raison sociale", noms, static_cast<int>(FCourant), false, &ok);
  if (ok && noms.indexOf(choisi) >= 0) Afficher(static_cast<size_t>(noms.indexOf(choisi)));
}

// A code of 0 marks a card not stored yet: it is dropped from the list with neither question nor
// database call. Otherwise the row is deleted first, and the list in memory follows.
void TFormSaisieUsufritier::Supprimer() {
  const int32_t code = FListe[FCourant].UsuCode;
  if (code != 0) {
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
    SupprimerUsufruitier(code);
  }
  FListe.erase(FListe.begin() + static_cast<std::ptrdiff_t>(FCourant));
  // With no card left there is nothing to show, so the form closes; ConfirmerFermeture sees the
  // empty list, sets Usufruitier to 0 and lets it go.
  if (FListe.empty()) {
    FInstantane = TUsufruitier{};
    close();
    return;
  }
  // The card that followed has moved into the deleted one's place and is shown. After deleting the
  // last of three, index 2, two remain and the smaller of 2 and 1 gives the new last card.
  Afficher(std::min(FCourant, FListe.size() - 1));
}

void TFormSaisieUsufritier::ChoisirCompte(bool Courant) {
  // The percent sign accepts any ending, so '455%' covers each account beginning with 455. The
  // dividend list is narrower on that family, taking 4551 alone, but adds the 457 accounts.
  const std::string filtre = Courant ? "CPT_CODE LIKE '455%' OR CPT_CODE LIKE '451%'"
                                     : "CPT_CODE LIKE '451%' OR CPT_CODE LIKE '4551%' OR CPT_CODE LIKE '457%'";
  std::string code;
  if (associesqt::ChoisirLigne("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " + filtre + " ORDER BY CPT_CODE", "CPT_CODE",
                               code, nullptr))
    (Courant ? EditCompteCourant : EditCompte)->setText(QString::fromStdString(code));
}

void TFormSaisieUsufritier::ChoisirTauxConventionnel() {
  // The usual rates are offered as text with a decimal comma and copied as they are into the box,
  // which stays open for another rate. The button is enabled with the conventional choice alone,
  // as set by DisposerFiche.
  const QStringList taux = {"0,50", "5,00", "10,00", "12,00", "12,50", "15,00", "20,00"};
  bool ok = false;
  const QString choisi = QInputDialog::getItem(this, QString::fromUtf8("Sélection"), "Taux en %", taux, 0, false, &ok);
  if (ok) EditTauxAutre->setText(choisi);
}

// Checks one of the two account boxes when its edit ends: an empty one is accepted, a valid one is
// completed with zeros, and a wrong one brings back its tab and the focus. Courant selects the
// current account's box, rule and message instead of the dividend account's.
bool TFormSaisieUsufritier::QuitterCompte(bool Courant) {
  // While Afficher fills the card, a box that loses the focus must neither raise a message nor be
  // rewritten.
  if (FAffichage) return true;
  QLineEdit* edit = Courant ? EditCompteCourant : EditCompte;
  const std::string compte = Trim(associesqt::Texte(edit));
  if (compte.empty()) return true;
  if (!(Courant ? CompteCourantValide(compte) : CompteDividendeValide(compte))) {
    KelMessageDlg::Afficher(Courant ? MsgCompteCourantIncorrect : MsgCompteDividendeIncorrect, mtInformation, mbOKSeul);
    Onglets->setCurrentWidget(PageSuite);
    edit->setFocus();
    return false;
  }
  edit->setText(QString::fromStdString(CompleterZerosCompte(compte)));
  return true;
}

// Decides whether the card may close and leaves in Usufruitier the code the list window reads
// afterwards. An unchanged card closes at once; a changed one has to be saved first.
bool TFormSaisieUsufritier::ConfirmerFermeture() {
  if (FListe.empty()) {
    Usufruitier = 0;
    return true;
  }
  Usufruitier = FListe[FCourant].UsuCode;
  if (!Modifie()) return true;
  // It starts at false so that a save that does not reach its end counts as refused and the card
  // stays open.
  bool enregistre = false;
  ExecuterActionFenetre([&] { enregistre = EnregistrerUsufruitierCourant(); });
  // The code is read again because a new usufructuary had 0 before the save and has its own code
  // after it.
  if (enregistre) Usufruitier = FListe[FCourant].UsuCode;
  return enregistre;
}

// ---- List --------------------------------------------------------------------------------------------------------------

TFormGestionUsufruitier::TFormGestionUsufruitier(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionUsufruitier");
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"UsuCode", "Nom \\ Raison Sociale", "Siret", "Nb parts"});
  // The hidden first column carries the usufructuary's code. Since the user may sort the rows, a
  // row number says nothing about the record, and OuvrirUsufruitiers reads the code from here.
  Grille->setColumnHidden(0, true);
  Grille->setSortingEnabled(true);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->setVisible(false);
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  LabelAucun = new QLabel(QString::fromUtf8("Aucun usufruitier pour cet associé."), this);
  LabelAucun->setObjectName("LabelAucun");
  LabelAucun->setAlignment(Qt::AlignCenter);
  BitBtnUsufruitiers = associesqt::Bouton(this, "BitBtnUsufruitiers", "&Usufruitiers...");
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnUsufruitiers, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirUsufruitiers(); }); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { OuvrirUsufruitiers(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnUsufruitiers);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Grille, 1);
  principal->addWidget(LabelAucun, 1);
  principal->addLayout(boutons);
  resize(560, 340);
  ApresCreation();
}

int TFormGestionUsufruitier::AfficherFeuille() { return ExecuterModal(*this); }

void TFormGestionUsufruitier::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] { Recharger(); });
}

// Rebuilds the title and the rows from the database, both when the window is shown and after the
// card closes, as the card may have saved or deleted records in the meantime.
void TFormGestionUsufruitier::Recharger() {
  std::string nom;
  {
    // The inner block ends the query's life before the usufructuaries are loaded. A partner that
    // is not found leaves the name empty in the title.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT ASS_RS, ASS_PRENOM FROM ASSOCIE WHERE ASS_CODE = %d", Associe));
    if (!q->Eof()) nom = q->FieldByName("ASS_RS").AsString() + " " + q->FieldByName("ASS_PRENOM").AsString();
  }
  setWindowTitle(QString::fromStdString("Usufruitier(s) de l'associé " + nom));
  const std::vector<TUsufruitier> usufruitiers = ChargerUsufruitiers(Associe);
  // Sorting is suspended while the rows are filled: with it on, setting a cell of the sorted
  // column could move the row, and the next cells would land on another one.
  Grille->setSortingEnabled(false);
  Grille->setRowCount(static_cast<int>(usufruitiers.size()));
  int selection = 0;
  for (int r = 0; r < static_cast<int>(usufruitiers.size()); ++r) {
    const TUsufruitier& u = usufruitiers[static_cast<size_t>(r)];
    const auto texte = [&u](const char* Champ) {
      const auto t = u.Textes.find(Champ);
      return t == u.Textes.end() ? std::string() : t->second;
    };
    Grille->setItem(r, 0, new QTableWidgetItem(QString::number(u.UsuCode)));
    Grille->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(Trim(texte("USU_TITRE") + " " + texte("USU_NOM") + " " + texte("USU_PRENOM")))));
    Grille->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(texte("USU_SIRET"))));
    Grille->setItem(r, 3, new QTableWidgetItem(associesqt::Montant(u.NbPart, 4)));
    if (u.UsuCode == FDernier) selection = r;
  }
  Grille->setSortingEnabled(true);
  // Grid and message replace each other, so one of them is visible at a time.
  Grille->setVisible(!usufruitiers.empty());
  LabelAucun->setVisible(usufruitiers.empty());
  if (!usufruitiers.empty()) Grille->selectRow(selection);
}

// The card is modal and lives for the length of this call, so its results are read before it goes
// out of scope.
void TFormGestionUsufruitier::OuvrirUsufruitiers() {
  TFormSaisieUsufritier carte(this);
  carte.Associe = Associe;
  carte.NbPartAss = NbPartAss;
  const int r = Grille->currentRow();
  // Without a visible grid or a current row the code is 0, which makes the card open on its first
  // record.
  carte.Usufruitier = Grille->isVisible() && r >= 0 && Grille->item(r, 0) != nullptr ? Grille->item(r, 0)->text().toInt() : 0;
  carte.Titre = windowTitle().toStdString();
  carte.AfficherFeuille();
  // On closing, the card has put there the code of the record it was showing, or 0 if its list had
  // become empty.
  FDernier = carte.Usufruitier;
  Recharger();
}

}  // namespace kel
