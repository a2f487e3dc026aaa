// The partner card (see F_GestionAssocie.h).
#include "yearend/partners/qt/F_GestionAssocie.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/partners/GestionAssocie.h"
#include "yearend/partners/Liens2072.h"
#include "yearend/partners/qt/Apercu2072.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

using associesqt::ChoisirLigne;
using associesqt::Montant;
using associesqt::EntierEdit;
using associesqt::Texte;

namespace {


// The position in this table is also the position in FPays, LabelsPays, BoutonsPays and
// BoutonsAucun, and Construire casts it to TPays. Moving one entry would store a country in
// another address's column. Index 1, for example, is the button BtnPaysOuverture and the column
// ASS_PAYS.
const char* const ColonnesPays[] = {"ASS_PAYSN", "ASS_PAYS", "ASS_PAYS_FIN", "ASS_PAYS_COMP", "ASS_PAYS_GER", "ASS_PAYS_ADMIN"};
// The first index is the professional's group and the second the line of its address, in the order
// of the titles and labels Construire lays out. [1][2] is ASS_CP_GER, shown in the edit named
// EditPro12. The country of each group is not here: it sits in ColonnesPays.
const char* const ColonnesPro[3][4] = {{"ASS_NOM_COMP", "ASS_ADR_COMP", "ASS_CP_COMP", "ASS_VILLE_COMP"},
                                       {"ASS_NOM_GER", "ASS_ADR_GER", "ASS_CP_GER", "ASS_VILLE_GER"},
                                       {"ASS_NOM_ADMIN", "ASS_ADR_ADMIN", "ASS_CP_ADMIN", "ASS_VILLE_ADMIN"}};

}  // namespace

// The table is attached to the data source and both are registered with the base form before the
// controls are made. Construire stores only control pointers and column names, so columns are
// looked up by name each time a card is shown or stored.
TFormGestionAssocie::TFormGestionAssocie(QWidget* Parent) : TFicheBDD(Parent) {
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "ASSOCIE", "ASS_RS", false, mcComplet);
  FTable->SetName("TableASSOCIE");
  FSource.SetDataSet(FTable.get());
  AjouterTable(*FTable);
  AjouterDataSource(FSource);
  Construire();
  // Closing passes through the same validation as moving to another partner: a card that cannot be
  // stored answers false here, and the user stays on it.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };
  // The preview of the partner's 2072 pages: its fields numbered with the partner's occurrence, the boxes typed into
  // written back, the detail pages' files loaded, the buttons' actions run for the previewed year.
  FApercu2072 = std::make_unique<TApercu2072>();
}

// Defined in this file because Apercu2072.h is included here: deleting the object held by
// FApercu2072 needs its complete type.
TFormGestionAssocie::~TFormGestionAssocie() = default;

// FApercu2072 is created at the very end of the constructor, after Construire, so these three
// accessors must not be used by code that runs while the controls are being built.
TPrevisualisation& TFormGestionAssocie::Previsualisation2072() { return FApercu2072->Previsualisation(); }
TModificationFDP& TFormGestionAssocie::ModificationFDP2072() { return FApercu2072->ModificationFDP(); }
TGenerationES& TFormGestionAssocie::GenerationES2072() { return FApercu2072->GenerationES(); }

// The card is stored first, because the search for the partner and the choice of pages read the
// row and not the controls. A refused store, an empty card, a partner not found or a cancelled
// warning each end the action before any preview.
void TFormGestionAssocie::Previsualiser2072(bool Precedent) {
  if (!ValiderAssocie() || Vide()) return;
  TKELTable& t = *FTable;
  // A NULL flag counts as false, here and wherever the card reads a yes/no column.
  const bool morale = !t.FieldByName("ASS_MORALE").IsNull() && t.FieldByName("ASS_MORALE").AsBoolean();
  const bool particulier = !t.FieldByName("ASS_PARTICULIER").IsNull() && t.FieldByName("ASS_PARTICULIER").AsBoolean();
  // The birth name, when there is one, takes the place of the current name in the search. A
  // partner stored as Durand with the birth name Martin is searched as Martin, and one without a
  // birth name as Durand.
  const std::string nomNaissance = Trim(t.FieldByName("ASS_NOMJF").AsString());
  // A legal person is found by its SIRET alone, a natural person by name, first name and birth
  // date, with 0 standing for an unknown date. The result is an occurrence number kept in
  // FNumAssocie, not the partner's ASS_CODE, and -1 means not found.
  FNumAssocie = morale ? ChercherPersonneMorale(t.FieldByName("ASS_SIRET").AsString())
                       : ChercherPersonnePhysique(nomNaissance.empty() ? t.FieldByName("ASS_RS").AsString() : nomNaissance,
                                                  t.FieldByName("ASS_PRENOM").AsString(),
                                                  t.FieldByName("ASS_DATN").IsNull() ? 0 : t.FieldByName("ASS_DATN").AsDateTime());
  if (FNumAssocie == -1) {
    KelMessageDlg::Afficher("Associé non trouvé ! Assurez-vous de générer les extra comptables avant d'éditer les CERFA (Associés - Créer "
                            "extra comptable)",
                            mtInformation, mbOKSeul);
    return;
  }
  // The buttons are passed as a bit mask, one bit per button. Any answer other than OK, closing
  // the box included, gives up the preview.
  if (KelMessageDlg::Afficher("Voulez-vous visualiser l'imprimé de " + LabelTitre->text().toStdString() + " " + t.FieldByName("ASS_RS").AsString() +
                                  " " + t.FieldByName("ASS_PRENOM").AsString() +
                                  " ?\nToutes les informations saisies sur le cerfa seront supprimées lors d'une regénération "
                                  "d'extra-comptables (Associé - Créer extra-comptable) !",
                              mtWarning, (1u << mbOK) | (1u << mbCancel)) != mrOk)
    return;
  // The form year, less one for the previous year's button, for this preview only.
  const int32_t millesime = MillesimeEtats("2050-1") - (Precedent ? 1 : 0);
  // The page list depends on the kind of partner, its occurrence and the number of lines of the
  // first annex. When the preview reports false, the card is left as it was displayed.
  if (!FApercu2072->Previsualiser(PagesAssocie2072(morale, particulier, FNumAssocie, NbLignesAnnexe1()), FNumAssocie, millesime)) return;
  // What was typed into the current year's form may have changed the professionals' addresses, so
  // the row is completed and shown again. The previous year's form is not carried back into the
  // card.
  if (!Precedent) ApresDeplacement();
}

// The genre must agree with the class of the control, since AfficherAssocie and ValiderAssocie
// cast without checking: Booleen needs a QCheckBox, every other genre a QLineEdit.
void TFormGestionAssocie::Lier(QWidget* Controle, const char* Champ, TGenre Genre) { FLiens.push_back(TLien{Controle, Champ, Genre}); }

// Builds the three pages, then the list of links between controls and columns, then the checks run
// on leaving an edit. A new stored control needs a line in the links below: without it, it would
// be neither filled nor saved.
void TFormGestionAssocie::Construire() {
  setObjectName("FormGestionAssocie");
  setWindowTitle(QString::fromUtf8("Gestion des associés"));
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("Onglets");
  PageSignaletique = new QWidget;
  PageSuite = new QWidget;
  PageComptable = new QWidget;
  Onglets->addTab(PageSignaletique, QString::fromUtf8("Signalétique"));
  Onglets->addTab(PageSuite, "Suite");
  Onglets->addTab(PageComptable, QString::fromUtf8("Comptable-Gérant-Administrateur"));

  // ---- Signalétique
  QWidget* p = PageSignaletique;
  CheckBoxMorale = new QCheckBox("Personne morale", p);
  CheckBoxMorale->setObjectName("CheckBoxMorale");
  // The clicked signal is used because setChecked does not emit it. Showing another partner can
  // therefore tick or untick the box without raising the warning of ChangerTypePersonne.
  connect(CheckBoxMorale, &QCheckBox::clicked, this, [this] { ExecuterActionFenetre([this] { ChangerTypePersonne(); }); });
  EditTitre = associesqt::Edit(p, "EditTitre", 5);
  // The title is a code chosen from a list through the button, and LabelTitre shows its wording.
  // Free typing is shut off so that the code stays one of the list.
  EditTitre->setReadOnly(true);
  BtnTitre = associesqt::Bouton(p, "BtnTitre", "...");
  connect(BtnTitre, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirTitre(); }); });
  LabelTitre = new QLabel(p);
  LabelTitre->setObjectName("LabelTitre");
  LabelInsee = new QLabel(p);
  LabelInsee->setObjectName("LabelInseeForme");
  LabelNom = new QLabel("Nom", p);
  LabelNom->setObjectName("LabelNom");
  EditNom = associesqt::Edit(p, "EditNom", 50);
  EditPrenom = associesqt::Edit(p, "EditPrenom", 20);
  EditNomJF = associesqt::Edit(p, "EditNomJF", 30);
  EditSpi = associesqt::Edit(p, "EditSpi", 13);
  EditSiret = associesqt::Edit(p, "EditSiret", 14);
  // Digits and letters only, the letters in upper case.
  EditSiret->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Za-z]*"), EditSiret));
  // textEdited comes only from the user's typing and not from setText, so putting the upper-case
  // text back does not call this handler again.
  connect(EditSiret, &QLineEdit::textEdited, this, [this](const QString& T) {
    if (T != T.toUpper()) EditSiret->setText(T.toUpper());
  });
  EditNumero = associesqt::Edit(p, "EditNumero", 4);
  // The bound agrees with the four characters allowed. The column is an integer shown blank when
  // it is 0, so a street without a number shows an empty edit.
  EditNumero->setValidator(new QIntValidator(0, 9999, EditNumero));
  EditVoie = associesqt::Edit(p, "EditVoie", 26);
  EditComplement = associesqt::Edit(p, "EditComplement", 30);
  EditCodePostal = associesqt::Edit(p, "EditCodePostal", 5);
  EditBureau = associesqt::Edit(p, "EditBureau", 26);
  EditInsee = associesqt::Edit(p, "EditInsee", 5);
  EditNumeroFin = associesqt::Edit(p, "EditNumeroFin", 4);
  EditNumeroFin->setValidator(new QIntValidator(0, 9999, EditNumeroFin));
  EditVoieFin = associesqt::Edit(p, "EditVoieFin", 26);
  EditComplementFin = associesqt::Edit(p, "EditComplementFin", 32);
  EditCodePostalFin = associesqt::Edit(p, "EditCodePostalFin", 5);
  EditBureauFin = associesqt::Edit(p, "EditBureauFin", 26);
  EditDateNaissance = associesqt::Edit(p, "EditDateNaissance", 10);
  EditDepartement = associesqt::Edit(p, "EditDepartement", 2);
  EditDepartement->setReadOnly(true);
  BtnDepartement = associesqt::Bouton(p, "BtnDepartement", "...");
  EditCommuneCode = associesqt::Edit(p, "EditCommuneCode", 3);
  EditCommuneCode->setReadOnly(true);
  BtnCommune = associesqt::Bouton(p, "BtnCommune", "...");
  connect(BtnDepartement, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCode("EDI_CDP", EditDepartement); }); });
  connect(BtnCommune, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCode("EDI_TCO", EditCommuneCode); }); });
  EditCommune = associesqt::Edit(p, "EditCommune", 26);
  EditTel = associesqt::Edit(p, "EditTel", 10);
  EditFax = associesqt::Edit(p, "EditFax", 10);
  EditMail = associesqt::Edit(p, "EditMail", 100);
  EditProfession = associesqt::Edit(p, "EditProfession", 30);
  EditCpltRs = associesqt::Edit(p, "EditCpltRs", 32);
  EditLieuHam = associesqt::Edit(p, "EditLieuHam", 26);
  EditTelPort = associesqt::Edit(p, "EditTelPort", 20);
  EditAnneesTVVI = associesqt::Edit(p, "EditAnneesTVVI", 250);
  EditAnneesTVVI->setReadOnly(true);
  CheckBoxIncTVVI = new QCheckBox(QString::fromUtf8("Ne pas inclure dans la déclaration"), p);
  CheckBoxIncTVVI->setObjectName("CheckBoxIncTVVI");
  EditNbPart = associesqt::Edit(p, "EditNbPart", 12);
  // Four decimals is the setting of the ordinary card. AfficherModeTVVI sets it again at each
  // refresh, to three decimals in building-tax mode.
  associesqt::EditNombre(EditNbPart, 4);
  BtnUsufruit = associesqt::Bouton(p, "BtnUsufruit", "...");
  connect(BtnUsufruit, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Usufruit(); }); });
  connect(EditNbPart, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterParts(); }); });
  LabelNuePropriete = new QLabel(p);
  LabelNuePropriete->setObjectName("LabelNuePropriete");
  CheckBoxIndividuel = new QCheckBox("Entrepreneur individuel", p);
  CheckBoxIndividuel->setObjectName("CheckBoxIndividuel");
  EditIndivSiret = associesqt::Edit(p, "EditIndivSiret", 14);
  // The SIRET is emptied when the box is unticked, because the hidden edit is still linked to its
  // column and would otherwise keep the old number in the row.
  connect(CheckBoxIndividuel, &QCheckBox::clicked, this, [this](bool Coche) {
    if (!Coche) EditIndivSiret->clear();
    EditIndivSiret->setVisible(Coche);
  });
  // These names follow the order of ColonnesPays and end up in the object names of the labels and
  // buttons, such as BtnPaysGerant for index 4.
  const char* nomsPays[] = {"Naissance", "Ouverture", "Cloture", "Comptable", "Gerant", "Administrateur"};
  for (size_t i = 0; i < 6; ++i) {
    LabelsPays[i] = new QLabel(p);
    LabelsPays[i]->setObjectName(QString("LabelPays") + nomsPays[i]);
    BoutonsPays[i] = associesqt::Bouton(p, (std::string("BtnPays") + nomsPays[i]).c_str(), "...");
    BoutonsAucun[i] = associesqt::Bouton(p, (std::string("BtnAucun") + nomsPays[i]).c_str(), "Aucun");
    const auto pays = static_cast<TPays>(i);
    connect(BoutonsPays[i], &QPushButton::clicked, this, [this, pays] { ExecuterActionFenetre([this, pays] { ChoisirPays(pays); }); });
    // "Aucun" empties both the code kept in FPays and the wording shown. Nothing is written yet:
    // the next ValiderAssocie sees that the code differs from the column and stores it.
    connect(BoutonsAucun[i], &QPushButton::clicked, this, [this, i] {
      FPays[i].clear();
      LabelsPays[i]->clear();
    });
  }
  // Puts the label and the two buttons of one country on a single row, to be placed in whichever
  // form layout needs it. The index is the same as in ColonnesPays.
  const auto pays = [&](size_t i) { return associesqt::RangeePays(LabelsPays[i], BoutonsPays[i], BoutonsAucun[i]); };
  auto* identite = new QGroupBox(QString::fromUtf8("Identité"), p);
  auto* fIdentite = new QFormLayout(identite);
  auto* titre = new QHBoxLayout;
  titre->addWidget(EditTitre);
  titre->addWidget(BtnTitre);
  titre->addWidget(LabelTitre, 1);
  fIdentite->addRow("Titre", titre);
  fIdentite->addRow(QString(), LabelInsee);
  fIdentite->addRow(LabelNom, EditNom);
  fIdentite->addRow(QString::fromUtf8("Prénom"), EditPrenom);
  fIdentite->addRow("Nom de naissance", EditNomJF);
  fIdentite->addRow("NIF/SPI", EditSpi);
  fIdentite->addRow("Siret", EditSiret);
  fIdentite->addRow(QString::fromUtf8("Complément de raison sociale"), EditCpltRs);
  // The layout is kept in a member, as are those of the opening address, the birth and the
  // capital, because hiding a whole row with its label goes through the QFormLayout and not
  // through the edit.
  FFormIdentite = fIdentite;
  auto* ouverture = new QGroupBox("Adresse", p);
  auto* fOuverture = new QFormLayout(ouverture);
  associesqt::LignesAdresse(fOuverture, EditNumero, EditVoie, EditComplement, EditCodePostal,
                            "Bureau", EditBureau, "Pays  (ne pas renseigner si FRANCE)", pays(pOuverture));
  fOuverture->addRow("Code INSEE", EditInsee);
  fOuverture->addRow("Lieu-dit, hameau", EditLieuHam);
  FFormOuverture = fOuverture;
  auto* cloture = new QGroupBox(QString::fromUtf8("Adresse à la clôture de l'exercice     (en cas de changement)"), p);
  // The refresh methods find this box by its object name and use the result without a test, as
  // they do for the other boxes named "Groupe...". A name changed here must be changed there too.
  cloture->setObjectName("GroupeCloture");
  auto* fCloture = new QFormLayout(cloture);
  associesqt::LignesAdresse(fCloture, EditNumeroFin, EditVoieFin, EditComplementFin, EditCodePostalFin,
                            "Bureau", EditBureauFin, "Pays", pays(pCloture));
  auto* naissance = new QGroupBox("Naissance", p);
  naissance->setObjectName("GroupeNaissance");
  auto* fNaissance = new QFormLayout(naissance);
  fNaissance->addRow("Date de naissance", EditDateNaissance);
  auto* dep = new QHBoxLayout;
  dep->addWidget(EditDepartement);
  dep->addWidget(BtnDepartement);
  fNaissance->addRow(QString::fromUtf8("Département"), dep);
  auto* com = new QHBoxLayout;
  com->addWidget(EditCommuneCode);
  com->addWidget(BtnCommune);
  com->addWidget(EditCommune, 1);
  fNaissance->addRow("Commune", com);
  fNaissance->addRow("Pays", pays(pNaissance));
  FFormNaissance = fNaissance;
  auto* divers = new QGroupBox("Divers", p);
  divers->setObjectName("GroupeDivers");
  auto* fDivers = new QFormLayout(divers);
  fDivers->addRow(QString::fromUtf8("Téléphone"), EditTel);
  fDivers->addRow("Fax", EditFax);
  fDivers->addRow("E-mail", EditMail);
  fDivers->addRow("Profession", EditProfession);
  auto* capital = new QGroupBox("Capital", p);
  capital->setObjectName("GroupeCapital");
  auto* fCapital = new QFormLayout(capital);
  auto* lParts = new QHBoxLayout;
  lParts->addWidget(EditNbPart);
  lParts->addWidget(BtnUsufruit);
  fCapital->addRow("Nombre de parts", lParts);
  FFormCapital = fCapital;
  fCapital->addRow(QString::fromUtf8("Parts en nue-propriété"), LabelNuePropriete);
  fCapital->addRow(CheckBoxIndividuel, EditIndivSiret);
  auto* gSignaletique = new QGridLayout(p);
  gSignaletique->addWidget(CheckBoxMorale, 0, 0);
  gSignaletique->addWidget(identite, 1, 0);
  gSignaletique->addWidget(naissance, 2, 0);
  gSignaletique->addWidget(capital, 3, 0);
  gSignaletique->addWidget(ouverture, 1, 1);
  gSignaletique->addWidget(cloture, 2, 1);
  gSignaletique->addWidget(divers, 3, 1);
  // The building-tax declaration's panel.
  auto* tvvi = new QGroupBox(QString::fromUtf8("Déclaration TVVI"), p);
  tvvi->setObjectName("GroupeTVVI");
  auto* fTvvi = new QFormLayout(tvvi);
  fTvvi->addRow(QString::fromUtf8("Téléphone portable"), EditTelPort);
  fTvvi->addRow(QString::fromUtf8("Personne présente dans la déclarartion de l'année"), EditAnneesTVVI);
  fTvvi->addRow(CheckBoxIncTVVI);
  gSignaletique->addWidget(tvvi, 4, 0, 1, 2);

  // ---- Suite
  QWidget* s = PageSuite;
  EditCompte = associesqt::Edit(s, "EditCompte", 12);
  EditCompteCourant = associesqt::Edit(s, "EditCompteCourant", 12);
  BtnCompte = associesqt::Bouton(s, "BtnCompte", "...");
  BtnCompteCourant = associesqt::Bouton(s, "BtnCompteCourant", "...");
  for (QLineEdit* e : {EditCompte, EditCompteCourant})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Za-z]*"), e));
  connect(EditCompte, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterCompte(false); }); });
  connect(EditCompteCourant, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { QuitterCompte(true); }); });
  // The average balances belong to the current account and not to the partner, so they are read
  // again at each keystroke for the account typed so far. The edits' enabled state follows, since
  // an empty account disables them.
  connect(EditCompteCourant, &QLineEdit::textEdited, this, [this] {
    if (FAffichage) return;
    ExecuterActionFenetre([this] {
      const TSoldesMoyens soldes = ChargerExtraSMA(Texte(EditCompteCourant));
      EditSoldeN->setText(Montant(soldes.N, 2));
      EditSoldeN1->setText(Montant(soldes.N1, 2));
      GererAffichageExtraSMA();
    });
  });
  // Shared by the two account buttons. The list offers 455 and 451 accounts for the current
  // account, and 451, 4551 and 457 accounts for dividends. An account 4552, for instance, can be
  // picked as a current account but not for dividends.
  const auto choisirCompte = [this](bool Courant) {
    const std::string filtre = Courant ? "CPT_CODE LIKE '455%' OR CPT_CODE LIKE '451%'"
                                       : "CPT_CODE LIKE '451%' OR CPT_CODE LIKE '4551%' OR CPT_CODE LIKE '457%'";
    std::string code;
    if (ChoisirLigne("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " + filtre + " ORDER BY CPT_CODE", "CPT_CODE", code, nullptr))
      (Courant ? EditCompteCourant : EditCompte)->setText(QString::fromStdString(code));
    ValiderAssocie();
    if (Courant) {
      // setText does not emit textEdited, so the balances of an account picked from the list must
      // be loaded here, not by the handler used for typing.
      const TSoldesMoyens soldes = ChargerExtraSMA(Texte(EditCompteCourant));
      EditSoldeN->setText(Montant(soldes.N, 2));
      EditSoldeN1->setText(Montant(soldes.N1, 2));
      GererAffichageExtraSMA();
    }
  };
  connect(BtnCompte, &QPushButton::clicked, this, [choisirCompte] { ExecuterActionFenetre([&] { choisirCompte(false); }); });
  connect(BtnCompteCourant, &QPushButton::clicked, this, [choisirCompte] { ExecuterActionFenetre([&] { choisirCompte(true); }); });
  EditSoldeN = associesqt::Edit(s, "EditSoldeN", 20);
  EditSoldeN1 = associesqt::Edit(s, "EditSoldeN1", 20);
  EditTaux = associesqt::Edit(s, "EditTaux", 10);
  EditTauxAutre = associesqt::Edit(s, "EditTauxAutre", 10);
  associesqt::EditNombre(EditSoldeN, 2, true);
  associesqt::EditNombre(EditSoldeN1, 2, true);
  associesqt::EditNombre(EditTaux, 4);
  associesqt::EditNombre(EditTauxAutre, 4);
  BtnTauxAutre = associesqt::Bouton(s, "BtnTauxAutre", "...");
  // Each set has three buttons, and the rank of the checked one, 0 to 2, is the number stored in
  // its column. The order of the captions therefore fixes the meaning of rows already saved. "Taux
  // spécifique dividende" is 2, the value that opens the rate edit.
  QButtonGroup* gDividende = associesqt::Choix3(s, RetenueDividende, "RetenueDividende", {"Pas de retenue", "Taux légal", "Taux spécifique dividende"});
  QButtonGroup* gAutre = associesqt::Choix3(s, RetenueAutre, "RetenueAutre", {"Pas de retenue", "Taux légal", "Taux conventionnel"});
  QButtonGroup* gSsi = associesqt::Choix3(s, StatutSsi, "StatutSsi", {"Non assujetti", "Assujetti", "Ayant-droit"});
  associesqt::Choix3(s, Resultat, "Resultat", {"IS", "BIC", "BA"});
  // Only user clicks reach these slots. Choisir sets the buttons with setChecked, which emits no
  // idClicked, so filling the card does not recompute a rate.
  connect(gDividende, &QButtonGroup::idClicked, this, [this] { MettreAJourAffichage(); });
  connect(gAutre, &QButtonGroup::idClicked, this, [this](int Id) { ChangerRetenueAutre(Id); });
  connect(gSsi, &QButtonGroup::idClicked, this, [this] { GererAffichageExtraSMA(); });
  connect(BtnTauxAutre, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirTauxConventionnel(); }); });
  CheckBoxPfu = new QCheckBox(QString::fromUtf8("Prélèvement forfaitaire unique"), s);
  CheckBoxPfu->setObjectName("CheckBoxPfu");
  CheckBoxPfu->setToolTip(QString::fromUtf8("Le Prélèvement Forfaitaire Unique (PFU) calcule un taux de 12,80%."));
  CheckBoxPfuIcc = new QCheckBox(QString::fromUtf8("Prélèvement forfaitaire unique"), s);
  CheckBoxPfuIcc->setObjectName("CheckBoxPfuIcc");
  CheckBoxPfuIcc->setToolTip(CheckBoxPfu->toolTip());
  CheckBoxExoCsg = new QCheckBox("Exonération de CSG et de CRDS", s);
  CheckBoxExoCsg->setObjectName("CheckBoxExoCsg");
  CheckBoxNonAssocie = new QCheckBox(QString::fromUtf8("Statut \"non associé\""), s);
  CheckBoxNonAssocie->setObjectName("CheckBoxNonAssocie");
  CheckBoxIndividuel->setToolTip(QString::fromUtf8(
      "L'option \" Entrepreneur individuel \" permet de renseigner le SIRET attribué pour\nl’exercice de l’activité "
      "professionnelle. Cette information est reportée sur la déclaration des Revenus de Capitaux Mobiliers 2561."));
  EditCompte->setToolTip(associesqt::AideCompteDividende());
  EditCompteCourant->setToolTip(associesqt::AideCompteCourant());
  for (QLineEdit* e : {EditSoldeN, EditSoldeN1})
    e->setToolTip(associesqt::AideSoldeMoyen());
  CheckBoxReport = new QCheckBox("Report sur 2031Bis/2065Bis", s);
  CheckBoxReport->setObjectName("CheckBoxReport");
  LabelQualite = new QLabel(QString::fromUtf8("Qualité de l'associé"), s);
  CheckBoxGerant = new QCheckBox(QString::fromUtf8("Gérant"), s);
  CheckBoxGerant->setObjectName("CheckBoxGerant");
  CheckBoxParticulier = new QCheckBox(QString::fromUtf8("Assimilé particulier"), s);
  CheckBoxParticulier->setObjectName("CheckBoxParticulier");
  CheckBoxHolding = new QCheckBox("Holding", s);
  CheckBoxHolding->setObjectName("CheckBoxHolding");
  EditDateEntree = associesqt::Edit(s, "EditDateEntree", 10);
  EditDateSortie = associesqt::Edit(s, "EditDateSortie", 10);
  for (QCheckBox* c : {CheckBoxNonAssocie, CheckBoxReport}) connect(c, &QCheckBox::clicked, this, [this] { MettreAJourAffichage(); });
  // Any click on this box clears "Holding", whether it was ticked or unticked. Holding then has to
  // be chosen again for the new status.
  connect(CheckBoxParticulier, &QCheckBox::clicked, this, [this] {
    CheckBoxHolding->setChecked(false);
    MettreAJourAffichage();
  });
  auto* comptes = new QGroupBox("Comptes", s);
  auto* fComptes = new QFormLayout(comptes);
  auto* lCompte = new QHBoxLayout;
  lCompte->addWidget(EditCompte);
  lCompte->addWidget(BtnCompte);
  fComptes->addRow("Compte dividendes", lCompte);
  auto* lCourant = new QHBoxLayout;
  lCourant->addWidget(EditCompteCourant);
  lCourant->addWidget(BtnCompteCourant);
  fComptes->addRow("Compte courant", lCourant);
  fComptes->addRow("Solde moyen annuel (N)", EditSoldeN);
  fComptes->addRow("Solde moyen annuel (N - 1)", EditSoldeN1);
  auto* ifu = new QGroupBox("IFU-2561", s);
  auto* lIfu = new QVBoxLayout(ifu);
  auto* dividendes = new QGroupBox("Dividendes", ifu);
  auto* lDividendes = new QVBoxLayout(dividendes);
  for (QRadioButton* r : RetenueDividende) lDividendes->addWidget(r);
  lDividendes->addWidget(EditTaux);
  lDividendes->addWidget(CheckBoxPfu);
  auto* autre = new QGroupBox(QString::fromUtf8("Bénéfices des sociétés étrangères"), ifu);
  autre->setToolTip(associesqt::AideSocietesEtrangeres());
  auto* lAutre = new QVBoxLayout(autre);
  for (QRadioButton* r : RetenueAutre) lAutre->addWidget(r);
  auto* lTauxAutre = new QHBoxLayout;
  lTauxAutre->addWidget(EditTauxAutre);
  lTauxAutre->addWidget(BtnTauxAutre);
  lAutre->addLayout(lTauxAutre);
  auto* ssi = new QGroupBox(QString::fromUtf8("Sécurité sociale des indépendants (SSI)"), ifu);
  ssi->setObjectName("GroupeSsi");
  ssi->setToolTip(associesqt::AideSsi());
  auto* lSsi = new QVBoxLayout(ssi);
  for (QRadioButton* r : StatutSsi) lSsi->addWidget(r);
  auto* europeen = new QGroupBox(QString::fromUtf8("Régime social européen"), ifu);
  europeen->setObjectName("GroupeEuropeen");
  europeen->setToolTip(associesqt::AideRegimeEuropeen());
  auto* lEuropeen = new QVBoxLayout(europeen);
  lEuropeen->addWidget(CheckBoxExoCsg);
  lIfu->addWidget(dividendes);
  lIfu->addWidget(autre);
  lIfu->addWidget(CheckBoxPfuIcc);
  lIfu->addWidget(ssi);
  lIfu->addWidget(europeen);
  auto* sci = new QGroupBox("SCI", s);
  sci->setObjectName("GroupeSci");
  auto* fSci = new QFormLayout(sci);
  BtnCerfaPrecedent = associesqt::Bouton(sci, "BtnCerfaPrecedent", "CERFA 2072");
  BtnCerfaCourant = associesqt::Bouton(sci, "BtnCerfaCourant", "CERFA 2072");
  connect(BtnCerfaPrecedent, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Previsualiser2072(true); }); });
  connect(BtnCerfaCourant, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Previsualiser2072(false); }); });
  auto* lCerfa = new QHBoxLayout;
  lCerfa->addWidget(BtnCerfaPrecedent);
  lCerfa->addWidget(BtnCerfaCourant);
  fSci->addRow(lCerfa);
  fSci->addRow(CheckBoxParticulier);
  fSci->addRow(CheckBoxHolding);
  auto* lResultat = new QHBoxLayout;
  for (QRadioButton* r : Resultat) lResultat->addWidget(r);
  fSci->addRow(QString::fromUtf8("Catégorie du résultat"), lResultat);
  fSci->addRow(QString::fromUtf8("Date d'entrée"), EditDateEntree);
  fSci->addRow("Date de sortie", EditDateSortie);
  auto* autreBox = new QGroupBox("Autre", s);
  autreBox->setObjectName("GroupeAutre");
  auto* fAutreBox = new QFormLayout(autreBox);
  fAutreBox->addRow(CheckBoxReport);
  fAutreBox->addRow(LabelQualite, CheckBoxGerant);
  LabelEnteteSuite = new QLabel(s);
  LabelEnteteSuite->setObjectName("LabelEnteteSuite");
  auto* gSuite = new QGridLayout(s);
  gSuite->addWidget(LabelEnteteSuite, 0, 0, 1, 2);
  gSuite->addWidget(comptes, 1, 0);
  gSuite->addWidget(CheckBoxNonAssocie, 2, 0);
  gSuite->addWidget(autreBox, 3, 0);
  gSuite->addWidget(sci, 4, 0);
  gSuite->addWidget(ifu, 1, 1, 4, 1);

  // ---- Comptable-Gérant-Administrateur
  const char* titres[] = {"Comptable", "Gérant", "Administrateur"};
  auto* lPro = new QVBoxLayout(PageComptable);
  LabelEnteteComptable = new QLabel(PageComptable);
  LabelEnteteComptable->setObjectName("LabelEnteteComptable");
  lPro->addWidget(LabelEnteteComptable);
  for (size_t g = 0; g < 3; ++g) {
    auto* groupe = new QGroupBox(QString::fromUtf8(titres[g]), PageComptable);
    auto* f = new QFormLayout(groupe);
    const int longueurs[] = {50, 50, 5, 26};
    const char* libelles[] = {"Nom", "Adresse", "Code postal", "Ville"};
    for (size_t i = 0; i < 4; ++i) {
      EditsPro[g][i] = associesqt::Edit(groupe, (std::string("EditPro") + std::to_string(g) + std::to_string(i)).c_str(), longueurs[i]);
      f->addRow(libelles[i], EditsPro[g][i]);
    }
    // Adding g to pComptable relies on the accountant, the manager and the administrator having
    // consecutive positions in TPays, as they have in ColonnesPays.
    f->addRow("Pays", pays(pComptable + g));
    lPro->addWidget(groupe);
  }
  lPro->addStretch();

  LabelSynchronisation = new QLabel(QString::fromUtf8("La gestion \ndes fiches est\nassurée par\nQUIB-Client"), this);
  LabelSynchronisation->setObjectName("LabelSynchronisation");
  LabelSynchronisation->setVisible(false);
  // The helper receives the addresses of the member pointers and makes the buttons behind them, so
  // they can be used only after this call. The callbacks all lead to methods that store the
  // current card before leaving it, except deletion.
  QHBoxLayout* navigation = associesqt::BoutonsFiche(
      this, {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier, &BitBtnAjouter, &BitBtnChercher, &BitBtnSupprimer},
      [this](TDBNavigator::TBouton B) { Deplacer(B); }, [this] { AjouterAssocie(); }, [this] { ChercherAssocie(); },
      [this] { SupprimerAssocieCourant(); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QVBoxLayout;
  boutons->addLayout(navigation);
  for (QPushButton* b : {BitBtnAjouter, BitBtnChercher, BitBtnSupprimer}) boutons->addWidget(b);
  boutons->addWidget(LabelSynchronisation);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QHBoxLayout(this);
  principal->addWidget(Onglets, 1);
  principal->addLayout(boutons);

  using G = TGenre;
  // These links drive both the display and the store. The three-way choices, the six countries and
  // the average balances are missing on purpose: they are held in button groups, in FPays and
  // outside the partner table, and are handled apart.
  for (const TLien& l : std::initializer_list<TLien>{
           {CheckBoxMorale, "ASS_MORALE", G::Booleen},      {EditTitre, "ASS_TITRE", G::Majuscules},
           {EditNom, "ASS_RS", G::Texte},                   {EditPrenom, "ASS_PRENOM", G::Texte},
           {EditNomJF, "ASS_NOMJF", G::Texte},              {EditSpi, "ASS_SPI", G::Texte},
           {EditSiret, "ASS_SIRET", G::Majuscules},         {EditNumero, "ASS_NUMV", G::EntierVide},
           {EditVoie, "ASS_NATV", G::Texte},                {EditComplement, "ASS_CPLT", G::Texte},
           {EditCodePostal, "ASS_CP", G::Texte},            {EditBureau, "ASS_BUR", G::Texte},
           {EditInsee, "ASS_CODE_INSEE", G::Texte},         {EditNumeroFin, "ASS_NUMV_FIN", G::EntierVide},
           {EditVoieFin, "ASS_NATV_FIN", G::Texte},         {EditComplementFin, "ASS_CPLT_FIN", G::Texte},
           {EditCodePostalFin, "ASS_CP_FIN", G::Texte},     {EditBureauFin, "ASS_BUR_FIN", G::Texte},
           {EditDateNaissance, "ASS_DATN", G::Date},        {EditDepartement, "ASS_DEPN", G::Texte},
           {EditCommuneCode, "ASS_COMN_CODE", G::Texte},    {EditCommune, "ASS_COMN", G::Texte},
           {EditTel, "ASS_TEL", G::Texte},                  {EditFax, "ASS_FAX", G::Texte},
           {EditMail, "ASS_MAIL", G::Texte},                {EditProfession, "ASS_PROF", G::Texte},
           {EditNbPart, "ASS_NBPART", G::Reel},             {CheckBoxIndividuel, "ASS_INDIV", G::Booleen},
           {EditIndivSiret, "ASS_INDIV_SIRET", G::Texte},   {EditCompte, "ASS_NUM_CPT", G::Texte},
           {EditCompteCourant, "ASS_NUM_CPT_ICC", G::Texte}, {EditTaux, "ASS_RETTX", G::Reel},
           {EditTauxAutre, "ASS_RETTX_AUTRE", G::Reel},     {CheckBoxPfu, "ASS_PFU", G::Booleen},
           {CheckBoxPfuIcc, "ASS_PFU_ICC", G::Booleen},     {CheckBoxExoCsg, "ASS_EXO_CSG_CRDS", G::Booleen},
           {CheckBoxNonAssocie, "ASS_NON_ASSOCIE", G::Booleen}, {CheckBoxReport, "ASS_REP3165", G::Booleen},
           {CheckBoxGerant, "ASS_GERANT", G::Booleen},      {CheckBoxParticulier, "ASS_PARTICULIER", G::Booleen},
           {CheckBoxHolding, "ASS_HOLDING", G::Booleen},    {EditDateEntree, "ASS_DATE_ENTREE", G::Date},
           {EditDateSortie, "ASS_DATE_SORTIE", G::Date},    {EditCpltRs, "ASS_CPLT_RS", G::Texte},
           {EditLieuHam, "ASS_LIEU_HAM", G::Texte},         {EditTelPort, "ASS_TEL_PORT", G::Texte},
           {CheckBoxIncTVVI, "ASS_INC", G::Booleen}})
    FLiens.push_back(l);
  // The twelve professional edits are linked in a loop so that ColonnesPro remains the one place
  // where their columns are named.
  for (size_t g = 0; g < 3; ++g)
    for (size_t i = 0; i < 4; ++i) Lier(EditsPro[g][i], ColonnesPro[g][i], G::Texte);
  // The identity, address and professional edits are checked as they are left.
  std::vector<QLineEdit*> controlees{EditNom,       EditPrenom,     EditNomJF,         EditSpi,           EditNumero,     EditVoie,
                                     EditComplement, EditCodePostal, EditBureau,        EditNumeroFin,     EditVoieFin,    EditComplementFin,
                                     EditCodePostalFin, EditBureauFin, EditInsee,       EditLieuHam,       EditCommune,    EditCpltRs,
                                     EditSiret,     EditIndivSiret};
  for (size_t g = 0; g < 3; ++g)
    for (size_t i = 0; i < 4; ++i) controlees.push_back(EditsPro[g][i]);
  // The edit is captured by value, since the loop variable changes at each turn. Edits outside
  // this list, such as the telephone or the e-mail, are checked for refused characters only when
  // ValiderAssocie goes through the links.
  for (QLineEdit* e : controlees)
    connect(e, &QLineEdit::editingFinished, this, [this, e] { ExecuterActionFenetre([this, e] { QuitterSaisieControlee(e); }); });
  resize(1100, 760);
  // Called last, once all the controls exist and are laid out.
  ApresCreation();
}

// Returns the years in which the partner appears in a building-tax declaration, joined by
// semicolons, or an empty text when there are none. The year is the first four characters of each
// code kept. The query's sort puts the years in ascending order, as in "2022;2023".
std::string AnneesDeclarationTVVI(int32_t Associe) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT TVVI_CODE FROM TVVI_CERFA WHERE TVVI_VALEUR = :VALEUR ORDER BY TVVI_CODE", false);
  // The search is by value only, and another kind of entry may hold the same number. A partner
  // with code 12 would also match some other entry worth 12, which is why the end of the code is
  // tested below.
  q->ParamByName("VALEUR").SetAsFloat(Associe);
  q->Open();
  std::vector<std::string> annees;
  const std::string fin = "CODE_ASSO";
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("TVVI_CODE").AsString());
    // The length is tested first: on a code shorter than the suffix, the unsigned subtraction
    // would wrap round to a huge position.
    if (code.size() < fin.size() || code.compare(code.size() - fin.size(), fin.size(), fin) != 0) continue;
    const std::string annee = code.substr(0, 4);
    // Several codes of one year may name the same partner, so a year already in the list is not
    // added again.
    if (std::find(annees.begin(), annees.end(), annee) == annees.end()) annees.push_back(annee);
  }
  std::string texte;
  for (const std::string& a : annees) texte += (texte.empty() ? "" : ";") + a;
  return texte;
}

int TFormGestionAssocie::AfficherFeuille() {
  // The synchronisation state is read at each opening and before the window shows, because
  // showEvent uses it to decide whether the identity can be typed.
  FSynchronisation = SynchronisationAssocies();
  return ExecuterModal(*this);
}

// A row being inserted is not yet in the table, which can then still report itself empty. The
// state is tested as well, so that a first partner being typed counts as a card to validate.
bool TFormGestionAssocie::Vide() const { return FTable->IsEmpty() && FTable->State() != dsInsert; }

// With no button checked the answer is 0, the same value as a NULL column, so an untouched group
// does not look like a change.
int TFormGestionAssocie::Choix(const std::array<QRadioButton*, 3>& Boutons) const {
  for (int i = 0; i < 3; ++i)
    if (Boutons[static_cast<size_t>(i)]->isChecked()) return i;
  return 0;
}

// A stored value outside 0 to 2 selects the first button: 5, for example, is shown as 0. The next
// store then sees that 0 differs from 5 and writes 0.
void TFormGestionAssocie::Choisir(const std::array<QRadioButton*, 3>& Boutons, int Valeur) {
  Boutons[static_cast<size_t>(Valeur >= 0 && Valeur < 3 ? Valeur : 0)]->setChecked(true);
}

// Prepares the card each time the window appears: lock state, bare-ownership shares, row to show,
// then the display. The order matters, as AfficherAssocie relies on FSynchronisation,
// FNuePropriete and the table's position.
void TFormGestionAssocie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    const bool agricole = PlanReferenceDossier() == "AGR" && ImpositionDossier() != 'S';
    CheckBoxReport->setText(agricole ? "Report sur 2139Ter/2143Ver" : "Report sur 2031Bis/2065Bis");
    ActiverSaisieIdentite(!FSynchronisation);
    // Loaded for the partners as a whole, keyed by partner code, so moving from one card to the
    // next needs only a lookup.
    FNuePropriete = PartsNuePropriete();
    // Zero means that no particular partner is asked for, and the first row is taken.
    // ConfirmerFermeture leaves the last partner's code in Associe, so reopening the same form
    // returns to that partner unless the caller changes it.
    if (Associe != 0) {
      if (!FTable->Locate("ASS_CODE", {Variant(Associe)}, {})) throw EGestion("Une erreur est survenue, l'associé n'a pas été retrouvé !");
    } else {
      FTable->First();
    }
    // With no partner at all, the form opens directly on a row being inserted. If an address is
    // proposed, it goes into both the current columns and the "_FIN" columns of the closing date.
    // ASS_NATV and ASS_NATV_FIN, for example, receive the same street.
    if (FTable->IsEmpty()) {
      FTable->Append();
      if (const std::optional<TAdresseAssocie> a = AdresseNouvelAssocieSCM()) {
        for (const char* suffixe : {"", "_FIN"}) {
          FTable->FieldByName(std::string("ASS_NUMV") + suffixe).SetAsInteger(a->Numero);
          FTable->FieldByName(std::string("ASS_NATV") + suffixe).SetAsString(a->Voie);
          FTable->FieldByName(std::string("ASS_CPLT") + suffixe).SetAsString(a->Complement);
          FTable->FieldByName(std::string("ASS_CP") + suffixe).SetAsString(a->CodePostal);
          FTable->FieldByName(std::string("ASS_BUR") + suffixe).SetAsString(a->Bureau);
          FTable->FieldByName(std::string("ASS_PAYS") + suffixe).SetAsString(a->Pays);
        }
      }
      // The first argument says whether the partner is a legal person. A new row starts as a
      // natural person, hence false, and the dossier's own SIRET is proposed.
      if (EntrepreneurIndividuelPossible(false, AppelTVVI)) {
        FTable->FieldByName("ASS_INDIV").SetAsBoolean(true);
        FTable->FieldByName("ASS_INDIV_SIRET").SetAsString(SiretDossier());
      }
    }
    // The dossier's account length limits the typing when it is known, otherwise 12 characters: a
    // length of 8 gives 8, a length of 0 gives 12.
    EditCompte->setMaxLength(std::max<int32_t>(1, LongueurCompteDossier() > 0 ? LongueurCompteDossier() : 12));
    // The partner shown first is reached as any other: its professional addresses recovered from the 2072 values.
    ApresDeplacement();
  });
}

// Covers only the data that the synchronisation manages. The closing address, the INSEE code, the
// accounts and the tax options stay open to typing. MettreAJourAffichage, run afterwards when a
// card is shown, narrows the result according to the kind of person.
void TFormGestionAssocie::ActiverSaisieIdentite(bool Actif) {
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxMorale, BtnTitre, EditNom, EditPrenom, EditNomJF, EditSpi, EditSiret, EditNumero,
                                                    EditVoie, EditComplement, EditCodePostal, EditBureau, BoutonsPays[pOuverture],
                                                    BoutonsAucun[pOuverture], EditMail, EditTel, EditFax, EditDateNaissance,
                                                    BtnDepartement, BtnCommune, EditCommune, BoutonsPays[pNaissance],
                                                    BoutonsAucun[pNaissance], EditNbPart})
    w->setEnabled(Actif);
  BitBtnAjouter->setVisible(Actif);
  BitBtnSupprimer->setVisible(Actif);
  LabelSynchronisation->setVisible(!Actif);
}

// The synchronisation is left first. If that step throws, the flag and the controls keep their
// locked state instead of opening a form that is still synchronised.
void TFormGestionAssocie::Deverrouiller() {
  QuitterSynchronisationAssocies();
  FSynchronisation = false;
  ActiverSaisieIdentite(true);
}

// Ctrl with the configured key unlocks the identity, and only while it is locked. The setting 0x71
// goes with F2 and 0x7B with F12; any other setting leaves no shortcut. Keys not used here go on
// to the base form.
void TFormGestionAssocie::keyPressEvent(QKeyEvent* Event) {
  if ((Event->modifiers() & Qt::ControlModifier) != 0 && FSynchronisation &&
      ((ToucheDeverrouillage() == 0x71 && Event->key() == Qt::Key_F2) || (ToucheDeverrouillage() == 0x7B && Event->key() == Qt::Key_F12))) {
    ExecuterActionFenetre([this] { Deverrouiller(); });
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// Copies the row to the controls, then lets MettreAJourAffichage derive what is visible and
// enabled. FAffichage is raised meanwhile, so that the handlers called on leaving an edit neither
// check nor store a half-filled card.
void TFormGestionAssocie::AfficherAssocie() {
  FAffichage = true;
  const bool vide = Vide();
  TKELTable& t = *FTable;
  for (const TLien& l : FLiens) {
    const TField& f = t.FieldByName(l.Champ);
    switch (l.Genre) {
      case TGenre::Booleen: static_cast<QCheckBox*>(l.Controle)->setChecked(!vide && !f.IsNull() && f.AsBoolean()); break;
      case TGenre::EntierVide: {
        // Zero and NULL are both shown as an empty edit. ValiderAssocie compares them as equal
        // too, so a NULL number is not turned into 0 just by visiting the card.
        const int32_t n = vide || f.IsNull() ? 0 : f.AsInteger();
        static_cast<QLineEdit*>(l.Controle)->setText(n == 0 ? QString() : QString::number(n));
        break;
      }
      case TGenre::Reel:
        // Shares show four decimals, other numbers two. ValiderAssocie formats the stored value
        // the same way to see whether the text was touched, so the two places must keep the same
        // decimals.
        static_cast<QLineEdit*>(l.Controle)->setText(vide || f.IsNull() ? QString() : Montant(f.AsFloat(), std::string(l.Champ) == "ASS_NBPART" ? 4 : 2));
        break;
      case TGenre::Date:
        static_cast<QLineEdit*>(l.Controle)
            ->setText(vide || f.IsNull() || f.AsDateTime() == 0 ? QString() : QString::fromStdString(DateToStr(f.AsDateTime())));
        break;
      default: static_cast<QLineEdit*>(l.Controle)->setText(vide ? QString() : QString::fromStdString(f.AsString())); break;
    }
  }
  const auto entier = [&](const char* Champ) { return vide || t.FieldByName(Champ).IsNull() ? 0 : t.FieldByName(Champ).AsInteger(); };
  Choisir(RetenueDividende, entier("ASS_RETENU"));
  Choisir(RetenueAutre, entier("ASS_RETENU_AUTRE"));
  Choisir(StatutSsi, entier("ASS_INFO_RSI"));
  Choisir(Resultat, entier("ASS_RESULTAT"));
  for (size_t i = 0; i < 6; ++i) {
    FPays[i] = vide ? std::string() : t.FieldByName(ColonnesPays[i]).AsString();
    // FPays keeps the code that is stored, the label its wording. A blank code is shown as
    // nothing, without looking it up.
    LabelsPays[i]->setText(QString::fromStdString(Trim(FPays[i]).empty() ? std::string() : LibellePaysEDI(FPays[i])));
  }
  // A row being inserted has no code of its own yet. Code 0 stands for it, and the lookup normally
  // finds no shares under that code and shows zero.
  const int32_t code = vide || t.State() == dsInsert ? 0 : entier("ASS_CODE");
  const auto nue = FNuePropriete.find(code);
  LabelNuePropriete->setText(Montant(nue == FNuePropriete.end() ? 0 : nue->second, 4));
  // The balances are not columns of the partner's row. They are read through its current account,
  // and EnregistrerSoldes saves them the same way.
  const TSoldesMoyens soldes = ChargerExtraSMA(vide ? std::string() : t.FieldByName("ASS_NUM_CPT_ICC").AsString());
  EditSoldeN->setText(Montant(soldes.N, 2));
  EditSoldeN1->setText(Montant(soldes.N1, 2));
  FAffichage = false;
  MettreAJourAffichage();
}

// Works from the controls and not from the row, so it can run after any click, before anything is
// stored. It sets visibility, enabled state and headings only, and leaves the linked values alone.
void TFormGestionAssocie::MettreAJourAffichage() {
  const bool morale = CheckBoxMorale->isChecked();
  const bool sci = PlanReferenceDossier() == "SCI";
  LabelNom->setText(morale ? "Raison sociale" : "Nom");
  // Both conditions are needed: the kind of person decides which identity edits make sense, and
  // the synchronisation may lock them anyway. Without the second test, a refresh would reopen
  // edits that ActiverSaisieIdentite had closed.
  for (QWidget* w : std::initializer_list<QWidget*>{EditPrenom, EditNomJF, EditSpi}) w->setEnabled(!morale && !FSynchronisation);
  EditSiret->setEnabled(morale && !FSynchronisation);
  findChild<QGroupBox*>("GroupeNaissance")->setVisible(!morale);
  findChild<QGroupBox*>("GroupeSsi")->setVisible(!morale);
  // The European scheme panel needs a natural person and no withholding on dividends. Clicking
  // another withholding choice comes back through this method and hides it.
  findChild<QGroupBox*>("GroupeEuropeen")->setVisible(!morale && Choix(RetenueDividende) == 0);
  const bool individuel = EntrepreneurIndividuelPossible(morale, AppelTVVI);
  CheckBoxIndividuel->setVisible(individuel);
  EditIndivSiret->setVisible(individuel && CheckBoxIndividuel->isChecked());
  Onglets->setTabVisible(Onglets->indexOf(PageSuite), !AppelTVVI);
  // The professionals' page is for a legal person not treated as a private individual, in a
  // property company's dossier, outside building-tax mode. The tab is found through its page
  // widget, so reordering the tabs does not break this line.
  Onglets->setTabVisible(Onglets->indexOf(PageComptable), morale && !CheckBoxParticulier->isChecked() && sci && !AppelTVVI);
  LabelTitre->setText(QString::fromStdString(LibelleTitreTiers(Texte(EditTitre), morale)));
  LabelInsee->setText(morale ? QString::fromStdString(LibelleInseeFormeJuridique(Texte(EditTitre))) : QString());
  LabelInsee->setVisible(morale);
  // The pages after the first are headed by whom they show.
  QString entete = LabelTitre->text();
  for (QLineEdit* e : {EditNom, EditPrenom}) entete += (entete.isEmpty() ? "" : " ") + e->text();
  LabelEnteteSuite->setText(entete.trimmed());
  LabelEnteteComptable->setText(entete.trimmed());
  // The "non associé" status explained outside property companies.
  CheckBoxNonAssocie->setToolTip(
      sci ? QString()
          : QString::fromUtf8("L'activation \" statut non associé \" n'inclut pas cette fiche sur la liasse fiscale par la "
                              "génération des extra-comptables, ni dans les éditions relatives aux associés, tout en permettant "
                              "de l'ajouter pour une distribution de dividende et/ou d'intérêt pour les déclarations 2777 et IFU 2561."));
  findChild<QGroupBox*>("GroupeAutre")->setVisible(!sci && !CheckBoxNonAssocie->isChecked());
  // The manager box needs the report box ticked and a natural person, and is left out when the
  // plan is BIC and the taxation 'S'.
  const bool gerant = CheckBoxReport->isChecked() && !morale && !(PlanReferenceDossier() == "BIC" && ImpositionDossier() == 'S');
  LabelQualite->setVisible(gerant);
  CheckBoxGerant->setVisible(gerant);
  findChild<QGroupBox*>("GroupeSci")->setVisible(sci);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxParticulier, CheckBoxHolding, Resultat[0], Resultat[1],
                                                    Resultat[2], EditDateEntree, EditDateSortie})
    w->setVisible(!AppelTVVI);
  // The captions must agree with the years Previsualiser2072 opens. With a form year of 2024, the
  // left button reads 2023 and the right one 2024.
  if (sci) {
    const int annee = MillesimeEtats("2050-1");
    BtnCerfaPrecedent->setText(QString::fromStdString(Format("CERFA 2072 - Millésime %d", annee - 1)));
    BtnCerfaCourant->setText(QString::fromStdString(Format("CERFA 2072 - Millésime %d", annee)));
  }
  // Rank 2 is the third choice of each set, the one whose rate the user types. For the other two
  // choices the rate is shown but cannot be edited.
  EditTaux->setEnabled(Choix(RetenueDividende) == 2);
  EditTauxAutre->setEnabled(Choix(RetenueAutre) == 2);
  BtnTauxAutre->setEnabled(Choix(RetenueAutre) == 2);
  // The share count is read from the edit, so the usufruct button opens as soon as the edit is
  // left with a positive number. QuitterParts calls this method for that reason.
  BtnUsufruit->setEnabled(associesqt::ReelEdit(EditNbPart) > 0);
  AfficherModeTVVI();
  GererAffichageExtraSMA();
}

// Switches the card between its ordinary form and the one used by the building-tax declaration.
// Each setting is written for both modes, so a form opened in one mode and then in the other keeps
// nothing from the first.
void TFormGestionAssocie::AfficherModeTVVI() {
  const bool tvvi = AppelTVVI;
  FFormIdentite->setRowVisible(EditSpi, !tvvi);
  FFormIdentite->setRowVisible(EditNomJF, !tvvi);
  FFormIdentite->setRowVisible(EditCpltRs, tvvi);
  FFormOuverture->setRowVisible(EditInsee, !tvvi);
  FFormOuverture->setRowVisible(EditLieuHam, tvvi);
  for (QWidget* w : std::initializer_list<QWidget*>{EditDepartement, BtnDepartement, EditCommuneCode, BtnCommune,
                                                    LabelsPays[pNaissance], BoutonsPays[pNaissance], BoutonsAucun[pNaissance]})
    w->setVisible(!tvvi);
  findChild<QGroupBox*>("GroupeDivers")->setVisible(!tvvi);
  findChild<QGroupBox*>("GroupeCloture")->setVisible(!tvvi);
  // The shares as the declaration names them.
  findChild<QGroupBox*>("GroupeCapital")->setTitle(tvvi ? "Nombre de parts" : "Capital");
  // The declaration's shares: at most three decimals typed, fifteen characters.
  associesqt::EditNombre(EditNbPart, tvvi ? 3 : 4);
  EditNbPart->setMaxLength(tvvi ? 15 : 12);
  // The row's label was made by the layout from a plain text, so it has no member and is fetched
  // through its edit. The cast gives null if the label is not a QLabel, and the text is then left
  // alone.
  if (auto* libelle = qobject_cast<QLabel*>(FFormCapital->labelForField(EditNbPart)))
    libelle->setText(QString::fromUtf8(tvvi ? "Nombre de parts, actions ou droits immobiliers détenus" : "Nombre de parts"));
  findChild<QGroupBox*>("GroupeTVVI")->setVisible(tvvi);
  if (tvvi) {
    // A row not yet stored has no code, and 0 leaves the list of years empty without running the
    // query.
    const int32_t code = Vide() || FTable->State() == dsInsert || FTable->FieldByName("ASS_CODE").IsNull()
                             ? 0
                             : FTable->FieldByName("ASS_CODE").AsInteger();
    EditAnneesTVVI->setText(QString::fromStdString(code > 0 ? AnneesDeclarationTVVI(code) : std::string()));
  }
}

// The card is stored first because the list takes the partner's code and share count from the row.
// Once it closes, the bare-ownership shares are read again, since the entries made there can
// change the figure shown.
void TFormGestionAssocie::Usufruit() {
  if (!ValiderAssocie() || Vide()) return;
  TFormGestionUsufruitier liste(this);
  liste.Associe = FTable->FieldByName("ASS_CODE").AsInteger();
  liste.NbPartAss = FTable->FieldByName("ASS_NBPART").IsNull() ? 0 : FTable->FieldByName("ASS_NBPART").AsFloat();
  liste.AfficherFeuille();
  FNuePropriete = PartsNuePropriete();
  const auto nue = FNuePropriete.find(liste.Associe);
  LabelNuePropriete->setText(Montant(nue == FNuePropriete.end() ? 0 : nue->second, 4));
}

// A balance can be typed only when there is a current account to attach it to and the partner is
// not "Non assujetti", the choice 0. The values remain displayed when the edits are disabled.
void TFormGestionAssocie::GererAffichageExtraSMA() {
  const bool actif = !Trim(Texte(EditCompteCourant)).empty() && Choix(StatutSsi) != 0;
  EditSoldeN->setEnabled(actif);
  EditSoldeN1->setEnabled(actif);
}

// The click has already changed the box when this runs, so a refusal turns it back. setChecked
// does not emit clicked, and the question is not asked twice. The new type itself is stored later,
// by ValiderAssocie.
void TFormGestionAssocie::ChangerTypePersonne() {
  if (KelMessageDlg::Afficher("Attention ! La modification du type de l'associé impliquera une regénération des extra-comptables.",
                              mtWarning, (1u << mbOK) | (1u << mbCancel)) != mrOk) {
    CheckBoxMorale->setChecked(!CheckBoxMorale->isChecked());
    return;
  }
  // The status of private individual was chosen for the former type of person, so it does not
  // survive the change. The refresh after it must see the box already cleared, as the
  // professionals' tab depends on it.
  CheckBoxParticulier->setChecked(false);
  MettreAJourAffichage();
}

// The rate follows from the choice made, the kind of person and the rate already typed. It is put
// in the edit before the refresh, which then opens or closes that edit. The parameter ends in an
// underscore so as not to hide the method Choix.
void TFormGestionAssocie::ChangerRetenueAutre(int Choix_) {
  const double taux = TauxRetenueAutre(Choix_, CheckBoxMorale->isChecked(), associesqt::ReelEdit(EditTauxAutre));
  EditTauxAutre->setText(Montant(taux, 2));
  MettreAJourAffichage();
}

// Finds where to put the focus after a refused check. ASS_RETENU is answered apart because its
// radio buttons are not among the links. An unknown column gives null, which the caller tests.
QWidget* TFormGestionAssocie::ControleDuChamp(const std::string& Champ) const {
  if (Champ == "ASS_RETENU") return RetenueDividende[0];
  for (const TLien& l : FLiens)
    if (Champ == l.Champ) return l.Controle;
  return nullptr;
}

// Checks the card, then writes what changed. True means that nothing is left to store, either
// because all was saved or because there was nothing to save. False means that the user was told
// and the focus moved, and callers must then stay on this row.
bool TFormGestionAssocie::ValiderAssocie() {
  TKELTable& t = *FTable;
  if (!t.Active() || Vide()) return true;
  TSaisieAssocie s;
  s.Morale = CheckBoxMorale->isChecked();
  s.Rs = Trim(Texte(EditNom));
  s.Prenom = Trim(Texte(EditPrenom));
  s.NomJF = Texte(EditNomJF);
  s.Spi = Texte(EditSpi);
  s.Siret = Trim(Texte(EditSiret));
  TDateTime naissance = 0;
  // An empty date is accepted and passes on as 0; only a text that is not a date stops here. It is
  // tested before the other rules because they receive the date as a value and could not tell a
  // wrong text from an empty one.
  if (!Trim(Texte(EditDateNaissance)).empty() && !TryStrToDate(Trim(Texte(EditDateNaissance)), naissance)) {
    KelMessageDlg::Afficher("La date n'est pas valide !", mtWarning, mbOKSeul);
    Onglets->setCurrentWidget(PageSignaletique);
    EditDateNaissance->setFocus();
    return false;
  }
  s.DateNaissance = naissance;
  s.CodeInsee = Texte(EditInsee);
  s.CodePostal = Texte(EditCodePostal);
  s.Pfu = CheckBoxPfu->isChecked();
  s.PfuIcc = CheckBoxPfuIcc->isChecked();
  s.Retenu = Choix(RetenueDividende);
  s.RetenuAutre = Choix(RetenueAutre);
  s.TauxRetenu = associesqt::ReelEdit(EditTaux);
  s.NumCpt = Trim(Texte(EditCompte));
  // Every checked edit is read: a character the tax filings refuse stops the store on that edit.
  for (const TLien& l : FLiens)
    if (auto* e = qobject_cast<QLineEdit*>(l.Controle); e != nullptr && !TexteAssocieAutorise(Texte(e))) {
      KelMessageDlg::Afficher("Attention!, il y a des caractères non autorisés.", mtWarning, mbOKSeul);
      // An edit sits either directly on the page or inside a group box on it, so both its parent
      // and its grandparent are compared with the page.
      Onglets->setCurrentWidget(e->parentWidget() == PageSuite || e->parentWidget()->parentWidget() == PageSuite ? PageSuite : PageSignaletique);
      e->setFocus();
      return false;
    }
  // The business rules come back as one result: a message, the column concerned, the page, and
  // whether it is a question. On a question, "Yes" accepts the input and the store goes on; in the
  // other cases the method stops.
  const TControleAssocie controle = ControlerSaisieAssocie(s, AppelTVVI);
  if (!controle.Valide()) {
    const bool information = controle.Champ == "ASS_NUM_CPT";
    const int reponse = KelMessageDlg::Afficher(controle.Message, information ? mtInformation : mtWarning, controle.Question ? mbYesNo : mbOKSeul);
    if (!controle.Question || reponse != mrYes) {
      Onglets->setCurrentWidget(controle.Onglet == OngletSuite ? PageSuite : PageSignaletique);
      if (QWidget* w = ControleDuChamp(controle.Champ)) w->setFocus();
      return false;
    }
  }
  NettoyerIdentiteAssocie(s);
  // The identity edits that do not apply to this kind of person are emptied before the comparison
  // with the row. Their clearing thus counts as a change and reaches the table: a partner turned
  // into a legal person loses first name, birth name and SPI.
  if (s.Morale) {
    EditPrenom->clear();
    EditNomJF->clear();
    EditSpi->clear();
  } else {
    EditSiret->clear();
  }
  // The state is read now, because ModeEdition changes it later. A new row is always stored, and
  // so is a row already being edited, even if no control differs from it.
  const bool nouveau = t.State() == dsInsert;
  bool change = nouveau || t.State() == dsEdit;
  const auto valeurTexte = [](const TLien& l) {
    const std::string v = Texte(static_cast<QLineEdit*>(l.Controle));
    return l.Genre == TGenre::Majuscules ? AnsiUpperCase(v) : v;
  };
  // A field is written only when its control no longer shows what the row holds: the others keep their stored value,
  // NULL included, and a share count or an amount keeps its decimals beyond those shown.
  const auto differe = [&](const TLien& l) {
    const TField& f = t.FieldByName(l.Champ);
    switch (l.Genre) {
      case TGenre::Booleen: return (!f.IsNull() && f.AsBoolean()) != static_cast<QCheckBox*>(l.Controle)->isChecked();
      case TGenre::EntierVide: return (f.IsNull() ? 0 : f.AsInteger()) != EntierEdit(static_cast<QLineEdit*>(l.Controle));
      case TGenre::Reel: {
        const QString affiche = f.IsNull() ? QString() : Montant(f.AsFloat(), std::string(l.Champ) == "ASS_NBPART" ? 4 : 2);
        // Both tests are needed. A stored 33.333333 shown as "33,33" has an untouched text and
        // keeps its decimals. A stored 12.5 retyped as "12,5" differs from the "12,50" shown but
        // not in value, so it is not rewritten either.
        return static_cast<QLineEdit*>(l.Controle)->text() != affiche &&
               std::fabs((f.IsNull() ? 0 : f.AsFloat()) - associesqt::ReelEdit(static_cast<QLineEdit*>(l.Controle))) > 1e-9;
      }
      case TGenre::Date: {
        TDateTime d = 0;
        // An empty edit leaves d at 0, and a NULL column is read as 0 too, so a missing date does
        // not look like a change.
        TryStrToDate(Trim(Texte(static_cast<QLineEdit*>(l.Controle))), d);
        return (f.IsNull() ? 0.0 : f.AsDateTime()) != d;
      }
      default: return f.AsString() != valeurTexte(l);
    }
  };
  for (const TLien& l : FLiens) change = change || differe(l);
  for (size_t i = 0; i < 6; ++i) change = change || t.FieldByName(ColonnesPays[i]).AsString() != FPays[i];
  const std::pair<const char*, int> choix[] = {{"ASS_RETENU", Choix(RetenueDividende)},
                                               {"ASS_RETENU_AUTRE", Choix(RetenueAutre)},
                                               {"ASS_INFO_RSI", Choix(StatutSsi)},
                                               {"ASS_RESULTAT", Choix(Resultat)}};
  // NULL is read as 0 here as well, the value an untouched group gives, so an existing row keeps
  // its NULL until another choice is made.
  const auto choixDiffere = [&](const char* Champ, int Valeur) {
    return (t.FieldByName(Champ).IsNull() ? 0 : t.FieldByName(Champ).AsInteger()) != Valeur;
  };
  for (const auto& [champ, valeur] : choix) change = change || choixDiffere(champ, valeur);
  // Leaving here avoids posting an unchanged row and leaves AssModifie as it was, so merely
  // browsing the cards does not report the partners as modified.
  if (!change) return true;
  // The differences are collected before the first write, while the row still holds its stored
  // values. A new row takes every link, so its columns start with a definite value and not NULL,
  // apart from empty dates.
  std::vector<const TLien*> ecrits;
  for (const TLien& l : FLiens)
    if (nouveau || differe(l)) ecrits.push_back(&l);
  std::vector<size_t> pays;
  for (size_t i = 0; i < 6; ++i)
    if (nouveau || t.FieldByName(ColonnesPays[i]).AsString() != FPays[i]) pays.push_back(i);
  std::vector<std::pair<const char*, int>> choixEcrits;
  for (const auto& [champ, valeur] : choix)
    if (nouveau || choixDiffere(champ, valeur)) choixEcrits.emplace_back(champ, valeur);
  // From here on the row is modified, so every check that can refuse the input has to stand above
  // this line.
  ModeEdition(t);
  for (const TLien* pl : ecrits) {
    const TLien& l = *pl;
    TField& f = t.FieldByName(l.Champ);
    switch (l.Genre) {
      case TGenre::Booleen: f.SetAsBoolean(static_cast<QCheckBox*>(l.Controle)->isChecked()); break;
      case TGenre::EntierVide: f.SetAsInteger(EntierEdit(static_cast<QLineEdit*>(l.Controle))); break;
      case TGenre::Reel: f.SetAsFloat(associesqt::ReelEdit(static_cast<QLineEdit*>(l.Controle))); break;
      case TGenre::Date: {
        TDateTime d = 0;
        // An empty date is stored as NULL. Writing 0 would store a real day, the zero of the date
        // type.
        if (TryStrToDate(Trim(Texte(static_cast<QLineEdit*>(l.Controle))), d) && d != 0) f.SetAsDateTime(d);
        else f.Clear();
        break;
      }
      default: f.SetAsString(valeurTexte(l)); break;
    }
  }
  for (size_t i : pays) t.FieldByName(ColonnesPays[i]).SetAsString(FPays[i]);
  for (const auto& [champ, valeur] : choixEcrits) t.FieldByName(champ).SetAsInteger(valeur);
  Valider(t);
  // Set only once the row has been posted: if the post throws, the partners are not reported as
  // modified.
  AssModifie = true;
  return true;
}

// The balances are saved under the account typed in the card, apart from the partner's row. This
// must be called before the table moves, while the edits still show the partner being left.
void TFormGestionAssocie::EnregistrerSoldes() {
  if (Vide()) return;
  SauvegarderExtraSMA(Trim(Texte(EditCompteCourant)), TSoldesMoyens{associesqt::ReelEdit(EditSoldeN), associesqt::ReelEdit(EditSoldeN1)});
}

// Completes the row just reached, then shows it. Accountant, manager and administrator data found
// elsewhere come back as pairs of column and value and are posted at once, so the display reads
// the completed row. With no pair returned, the row is not touched.
void TFormGestionAssocie::ApresDeplacement() {
  TKELTable& t = *FTable;
  if (!Vide() && t.State() != dsInsert) {
    const std::vector<std::pair<std::string, std::string>> pro = RecupComptableGerantAdmin(
        !t.FieldByName("ASS_MORALE").IsNull() && t.FieldByName("ASS_MORALE").AsBoolean(),
        !t.FieldByName("ASS_PARTICULIER").IsNull() && t.FieldByName("ASS_PARTICULIER").AsBoolean(), t.FieldByName("ASS_SIRET").AsString(),
        TNomsPro{t.FieldByName("ASS_NOM_COMP").AsString(), t.FieldByName("ASS_NOM_GER").AsString(), t.FieldByName("ASS_NOM_ADMIN").AsString()});
    if (!pro.empty()) {
      ModeEdition(t);
      for (const auto& [champ, valeur] : pro) t.FieldByName(champ).SetAsString(valeur);
      Valider(t);
    }
  }
  AfficherAssocie();
  // While the identity is synchronised, the delete button comes back only for a partner without
  // shares. A count of NULL or 0 shows it, a count of 10 hides it.
  if (FSynchronisation)
    BitBtnSupprimer->setVisible(!Vide() && (t.FieldByName("ASS_NBPART").IsNull() || t.FieldByName("ASS_NBPART").AsFloat() == 0));
}

// The order is store, save the balances, move, show. A refused store leaves the table where it is,
// with the user's input still on screen. The last button is handled by the default case.
void TFormGestionAssocie::Deplacer(TDBNavigator::TBouton Bouton) {
  if (!ValiderAssocie()) return;
  EnregistrerSoldes();
  switch (Bouton) {
    case TDBNavigator::nbFirst: FTable->First(); break;
    case TDBNavigator::nbPrior: FTable->Prior(); break;
    case TDBNavigator::nbNext: FTable->Next(); break;
    default: FTable->Last(); break;
  }
  ApresDeplacement();
}

void TFormGestionAssocie::AjouterAssocie() {
  if (!ValiderAssocie()) return;
  EnregistrerSoldes();
  // Asked after the current card has been stored, so that a partner just typed is already in the
  // table when the limit is checked.
  if (!AjoutAssociePossible()) {
    KelMessageDlg::Afficher("Vous avez atteint le nombre maximale d'associé", mtInformation, mbOKSeul);
    return;
  }
  FTable->Append();
  if (const std::optional<TAdresseAssocie> a = AdresseNouvelAssocieSCM())
    for (const char* suffixe : {"", "_FIN"}) {
      FTable->FieldByName(std::string("ASS_NUMV") + suffixe).SetAsInteger(a->Numero);
      FTable->FieldByName(std::string("ASS_NATV") + suffixe).SetAsString(a->Voie);
      FTable->FieldByName(std::string("ASS_CPLT") + suffixe).SetAsString(a->Complement);
      FTable->FieldByName(std::string("ASS_CP") + suffixe).SetAsString(a->CodePostal);
      FTable->FieldByName(std::string("ASS_BUR") + suffixe).SetAsString(a->Bureau);
      FTable->FieldByName(std::string("ASS_PAYS") + suffixe).SetAsString(a->Pays);
    }
  // A dividend account is proposed, and stays a proposal until the row is posted. The values set
  // since Append are in the row only, which is why the card is displayed again afterwards.
  FTable->FieldByName("ASS_NUM_CPT").SetAsString(CompteDividendeNouvelAssocie());
  AfficherAssocie();
  Onglets->setCurrentWidget(PageSignaletique);
  EditNom->setFocus();
}

void TFormGestionAssocie::ChercherAssocie() {
  if (!ValiderAssocie()) return;
  EnregistrerSoldes();
  // The current card is already stored when the search moves the table. When no partner is chosen,
  // the table stays put and the card needs no new display.
  if (associesqt::ChercherFiche(FSource, "ASS_RS",
                                {{"ASS_RS", "Nom / Raison sociale"}, {"ASS_PRENOM", "Prénom"}, {"ASS_CODE", "Code"}}))
    ApresDeplacement();
}

// Removes the partner shown, or simply drops a row never stored. This method does not validate the
// card first, since the input is about to be lost anyway.
void TFormGestionAssocie::SupprimerAssocieCourant() {
  TKELTable& t = *FTable;
  if (Vide()) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
    t.Append();
    AfficherAssocie();
    return;
  }
  // Code 0 marks a row that does not exist in the table yet. It skips the refusal check and the
  // deletion, and the Cancel below is enough to drop it.
  const int32_t code = t.State() == dsInsert || t.FieldByName("ASS_CODE").IsNull() ? 0 : t.FieldByName("ASS_CODE").AsInteger();
  if (code != 0) {
    const std::string refus = RefusSuppressionAssocie(code);
    if (!refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      return;
    }
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  // The pending input is cancelled before the row is deleted, so that it cannot be posted to a
  // partner who no longer exists.
  if (t.State() == dsInsert || t.State() == dsEdit) t.Cancel();
  if (code != 0) {
    SupprimerAssocie(code);
    // The deletion is done by SupprimerAssocie and not through this table, which must be read
    // again before its position and emptiness can be relied on.
    t.Refresh();
    AssModifie = true;
  }
  // When the last partner is gone, a row is opened for typing, as at the first opening, so the
  // form always has a card to show.
  if (t.IsEmpty()) t.Append();
  AfficherAssocie();
}

// Picks a code from the list table named by the caller and stores the card at once. False means
// that no line was chosen and the edit is unchanged. True tells only that a code was picked, not
// that the card was accepted.
bool TFormGestionAssocie::ChoisirCode(const char* Table, QLineEdit* Edit) {
  std::string code;
  if (!ChoisirLigne("DB_C_PLAQVR", std::string("SELECT EDI_CODE, EDI_LIB FROM ") + Table + " ORDER BY EDI_CODE", "EDI_CODE", code, nullptr))
    return false;
  Edit->setText(QString::fromStdString(code));
  ValiderAssocie();
  return true;
}

void TFormGestionAssocie::ChoisirTitre() {
  associesqt::ChoisirTitreFiche(CheckBoxMorale->isChecked(), EditTitre, LabelTitre);
  MettreAJourAffichage();
}

// Changes only the code in FPays and its label. The row receives it at the next ValiderAssocie,
// which compares FPays with the six columns.
void TFormGestionAssocie::ChoisirPays(TPays Pays) {
  associesqt::ChoisirPaysFiche(FPays[Pays], LabelsPays[Pays]);
}

// The rates are offered as a closed list, with the first one preselected. Cancelling keeps the
// rate already in the edit. The chosen text is put in as it stands and read as a number when the
// card is stored.
void TFormGestionAssocie::ChoisirTauxConventionnel() {
  const QStringList taux = {"0,50", "5,00", "10,00", "12,00", "12,50", "15,00", "20,00"};
  bool ok = false;
  const QString choisi = QInputDialog::getItem(this, QString::fromUtf8("Sélection"), "Taux en %", taux, 0, false, &ok);
  if (ok) EditTauxAutre->setText(choisi);
}

// Called as a checked edit is left. It returns at once while AfficherAssocie fills the card;
// otherwise a text with a refused character brings the focus back. It stores nothing, and
// ValiderAssocie repeats the check for all linked edits.
bool TFormGestionAssocie::QuitterSaisieControlee(QLineEdit* Edit) {
  if (FAffichage || TexteAssocieAutorise(Texte(Edit))) return true;
  KelMessageDlg::Afficher("Attention!, il y a des caractères non autorisés.", mtWarning, mbOKSeul);
  Edit->setFocus();
  return false;
}

void TFormGestionAssocie::QuitterParts() {
  if (FAffichage || Vide()) return;
  // Done before the comparison, because the usufruct button depends on the number typed even when
  // the card is not stored.
  MettreAJourAffichage();
  // Passing through the edit stores nothing; shares changed are stored as it is left.
  const TField& parts = FTable->FieldByName("ASS_NBPART");
  // The tolerance absorbs the rounding of floating-point numbers: 100 shown as "100,0000" is equal
  // and ends here, while 100,5 goes on to the store.
  if (std::fabs(associesqt::ReelEdit(EditNbPart) - (parts.IsNull() ? 0.0 : parts.AsFloat())) < 1e-9) return;
  ValiderAssocie();
}

// Checks an account as its edit is left, completes it and stores the card. An empty account is
// accepted, since a partner may have none. A wrong one brings the focus back and false.
bool TFormGestionAssocie::QuitterCompte(bool Courant) {
  if (FAffichage || Vide()) return true;
  QLineEdit* edit = Courant ? EditCompteCourant : EditCompte;
  const std::string compte = Trim(Texte(edit));
  if (compte.empty()) return true;
  if (!(Courant ? CompteCourantValide(compte) : CompteDividendeValide(compte))) {
    KelMessageDlg::Afficher(Courant ? MsgCompteCourantIncorrect : MsgCompteDividendeIncorrect, mtInformation, mbOKSeul);
    edit->setFocus();
    return false;
  }
  const std::string complet = CompleterZerosCompte(compte);
  // The edit is rewritten only when the completed account differs from the text, spaces around it
  // included. It must be done before the store, which reads the account from the edit.
  if (complet != Texte(edit)) edit->setText(QString::fromStdString(complet));
  return ValiderAssocie();
}

void TFormGestionAssocie::done(int Resultat) {
  // The base goes first because it decides whether the window really closes. If it is still
  // visible afterwards, the mode must stay as it is for the card on screen.
  TFicheBDD::done(Resultat);
  // The building-tax mode lasts one opening.
  if (!isVisible()) AppelTVVI = false;
}

bool TFormGestionAssocie::ConfirmerFermeture() {
  TKELTable& t = *FTable;
  if (!t.Active()) return true;
  bool valide = true;
  // Done first, while the edits still hold the balances of the partner on screen, and outside the
  // partner's row, so it does not depend on the validation that follows.
  ExecuterActionFenetre([&] { EnregistrerSoldes(); });
  // Keeps the partner's code for the next opening. A row being inserted has none yet and gives 0,
  // which stands if the row is dropped just below.
  Associe = Vide() || t.State() == dsInsert ? 0 : t.FieldByName("ASS_CODE").AsInteger();
  // A new natural person left without name and first name is dropped.
  if (t.State() == dsInsert && !CheckBoxMorale->isChecked() && Trim(Texte(EditNom)).empty() && Trim(Texte(EditPrenom)).empty()) {
    t.Cancel();
    return true;
  }
  // Reset to false so that only a successful ValiderAssocie allows the closing. If the action ends
  // before giving its answer, the window stays open with the input.
  valide = false;
  ExecuterActionFenetre([&] { valide = ValiderAssocie(); });
  // A partner stored for the first time has a code only after the post, so Associe is read again
  // and replaces the 0 set above.
  if (valide && !Vide()) Associe = t.FieldByName("ASS_CODE").AsInteger();
  return valide;
}

}  // namespace kel
