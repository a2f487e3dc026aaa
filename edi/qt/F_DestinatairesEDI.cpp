// The recipients and partner relays windows (see F_DestinatairesEDI.h).
#include "edi/qt/F_DestinatairesEDI.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

// Registry key, under the current user, of the choice to secure the files. showEvent reads it and
// Fermer writes it.
const char* const CleSecurisation = "Software\\VELTA-ROMIS\\ZozIvedid\\EDITDFC";

// Auto-default is switched off because a dialog would otherwise let Enter, typed in a field, click
// one of these buttons.
QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

// Creates an edit bound to one field of the source. Longueur limits what can be typed, in
// characters.
TDBEdit* Edit(QWidget* Parent, const char* Nom, TDataSource& Source, const char* Champ, int Longueur) {
  auto* e = new TDBEdit(Parent);
  e->setObjectName(Nom);
  e->setMaxLength(Longueur);
  e->Lien.SetDataSource(&Source);
  e->Lien.SetDataField(Champ);
  return e;
}

// A button's action; its error is shown while the window stays.
template <typename F> void Executer(F&& Action) {
  // The actions run inside Qt slots, and an exception must not travel through Qt's event loop.
  // Whatever the action had left to do is skipped, so a failed validation also stops the move or
  // the closing that follows it.
  try {
    Action();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

// The dossier's partner relay (PAR_INFO_TRANS of its settings).
std::string PartenaireDossier() {
  // Gives an empty text when the settings table has no row, which then matches no partner code.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE");
  return q->Eof() ? std::string() : q->FieldByName("PAR_INFO_TRANS").AsString();
}

// Parallel to CodesTypes: the same index gives the label and the code, and it is also the item
// index in the combo box. SIE must stay last, as showEvent drops it by shortening the list.
const char* const LibellesTypes[] = {"Banque", "Cabinet d'expertise comptable", "Commissaire aux comptes", "Entreprise",
                                     "OGA / Viseur conventionné", "Greffe du tribunal de commerce",
                                     "Service des impôts des entreprises"};
const char* const CodesTypes[] = {"BQE", "CEC", "CAC", "ENT", "OGA", "GTC", "SIE"};

}  // namespace

// Item 1 gives "CEC" and item 6 gives "SIE"; -1, the index of a combo box without selection, gives
// an empty text.
const char* CodeTypeDestinataire(int Item) { return Item >= 0 && Item < 7 ? CodesTypes[Item] : ""; }

// ---- Recipients --------------------------------------------------------------------------------------------------------

TFormGestionDestinataire::TFormGestionDestinataire(QWidget* Parent) : TFicheBDD(Parent) {
  FTable = KELBdd::CreerTable("DB_C_COMPTA", "DESTINATAIRE", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableDEST");
  FSource.SetDataSet(FTable.get());
  // Every move in the table redraws the window, whichever button or search caused it. Chargement
  // holds this back while the controls are being filled.
  FTable->AfterScroll = [this](TMemTable&) {
    if (!Chargement) GestionAffichage();
  };
  Construire();
  AjouterTable(*FTable, -1);
  AjouterDataSource(FSource);
}

// The edits are child widgets, destroyed by the QWidget base only after the members of this class.
// Unlinking them first keeps them from referring to an FSource that no longer exists.
TFormGestionDestinataire::~TFormGestionDestinataire() {
  for (TDBEdit* e : {DBEditCode, DBEditLib, DBEditSiren, DBEditNic, DBEditNumVoie, DBEditNomVoie, DBEditCplt, DBEditCP,
                     DBEditVille, DBEditPays, DBEditNomExpert})
    e->Lien.SetDataSource(nullptr);
}

void TFormGestionDestinataire::Construire() {
  setObjectName("FormGestionDestinataire");
  setWindowTitle(QString::fromUtf8("Gestion des destinataires"));
  DBEditCode = Edit(this, "DBEditCode", FSource, "DEST_CODE", 10);
  // The code is never typed over here; it is set when the recipient is added, through the prompt
  // of Ajouter.
  DBEditCode->setReadOnly(true);
  DBEditCode->CharCase = ecUpperCase;
  LabelLib = new QLabel(QString::fromUtf8("Libellé"), this);
  DBEditLib = Edit(this, "DBEditLib", FSource, "DEST_LIB", 35);
  ComboBoxType = new QComboBox(this);
  ComboBoxType->setObjectName("ComboBoxType");
  DBEditSiren = Edit(this, "DBEditSiren", FSource, "DEST_SIREN", 9);
  DBEditNic = Edit(this, "DBEditNic", FSource, "DEST_NIC", 5);
  GroupBoxAdresse = new QGroupBox(QString::fromUtf8("Adresse"), this);
  DBEditNumVoie = Edit(GroupBoxAdresse, "DBEditNumVoie", FSource, "DEST_NUM_VOIE", 4);
  DBEditNomVoie = Edit(GroupBoxAdresse, "DBEditNomVoie", FSource, "DEST_NOM_VOIE", 30);
  DBEditCplt = Edit(GroupBoxAdresse, "DBEditCplt", FSource, "DEST_CPLT", 35);
  DBEditCP = Edit(GroupBoxAdresse, "DBEditCP", FSource, "DEST_CP", 5);
  DBEditVille = Edit(GroupBoxAdresse, "DBEditVille", FSource, "DEST_VILLE", 35);
  LabelPays = new QLabel(QString::fromUtf8("Pays : (ne pas renseigner si FRANCE)"), GroupBoxAdresse);
  DBEditPays = Edit(GroupBoxAdresse, "DBEditPays", FSource, "DEST_PAYS", 2);
  auto* lAdresse = new QGridLayout(GroupBoxAdresse);
  int ligne = 0;
  for (auto [libelle, champ] : {std::pair<const char*, QWidget*>{"N° voie", DBEditNumVoie}, {"Voie", DBEditNomVoie},
                                {"Complément", DBEditCplt}, {"Code postal", DBEditCP}, {"Ville", DBEditVille}}) {
    lAdresse->addWidget(new QLabel(QString::fromUtf8(libelle), GroupBoxAdresse), ligne, 0);
    lAdresse->addWidget(champ, ligne++, 1);
  }
  // The loop has left ligne at 5, the row under the five address fields.
  lAdresse->addWidget(LabelPays, ligne, 0);
  lAdresse->addWidget(DBEditPays, ligne, 1);

  GroupBoxInfos = new QGroupBox(QString::fromUtf8("Informations complémentaires"), this);
  LabelNomExpert = new QLabel(QString::fromUtf8("Expert-comptable"), GroupBoxInfos);
  DBEditNomExpert = Edit(GroupBoxInfos, "DBEditNomExpert", FSource, "DEST_NOM_EXPERT", 32);
  LabelNumero = new QLabel(GroupBoxInfos);
  LabelNumero->setObjectName("LabelNumero");
  // A plain edit, not bound to a field, because it serves a different column for each type.
  // GestionAffichage fills it and EcrireNumero stores it.
  EditNumero = new QLineEdit(GroupBoxInfos);
  EditNumero->setObjectName("EditNumero");
  auto* lInfos = new QGridLayout(GroupBoxInfos);
  lInfos->addWidget(LabelNomExpert, 0, 0);
  lInfos->addWidget(DBEditNomExpert, 0, 1);
  lInfos->addWidget(LabelNumero, 1, 0);
  lInfos->addWidget(EditNumero, 1, 1);
  // Written when the field is left or Enter is pressed, not at each keystroke.
  connect(EditNumero, &QLineEdit::editingFinished, this, [this] { Executer([this] { EcrireNumero(); }); });

  CheckBoxEnvoiDirect = new QCheckBox(QString::fromUtf8("Envoi direct"), this);
  CheckBoxEnvoiDirect->setObjectName("CheckBoxEnvoiDirect");
  RadioGroupSupport = new QGroupBox(QString::fromUtf8("Support d'envoi"), this);
  RadioFTPS = new QRadioButton("FTPS", RadioGroupSupport);
  RadioFTPS->setObjectName("RadioFTPS");
  RadioCFT = new QRadioButton("CFT", RadioGroupSupport);
  RadioCFT->setObjectName("RadioCFT");
  // The ids are what ChoisirSupport receives: 0 for FTPS, 1 for CFT.
  FGroupeSupport = new QButtonGroup(this);
  FGroupeSupport->addButton(RadioFTPS, 0);
  FGroupeSupport->addButton(RadioCFT, 1);
  auto* lSupport = new QHBoxLayout(RadioGroupSupport);
  lSupport->addWidget(RadioFTPS);
  lSupport->addWidget(RadioCFT);
  CheckBoxSecurisation = new QCheckBox(QString::fromUtf8("Sécuriser les fichiers envoyés à la DGI"), this);
  CheckBoxSecurisation->setObjectName("CheckBoxSecurisation");
  // This signal also fires when the code itself changes the index or fills the list; ChoisirType
  // tells the two apart by Chargement.
  connect(ComboBoxType, &QComboBox::currentIndexChanged, this, [this](int i) { Executer([this, i] { ChoisirType(i); }); });
  // The clicked signal comes from the user only. GestionAffichage can therefore call setChecked
  // without writing into the row.
  connect(CheckBoxEnvoiDirect, &QCheckBox::clicked, this, [this] { Executer([this] { CheckBoxEnvoiDirectClick(); }); });
  connect(FGroupeSupport, &QButtonGroup::idClicked, this, [this](int i) { Executer([this, i] { ChoisirSupport(i); }); });
  // Only remembered here; the registry is written by Fermer. The choice belongs to the user, not
  // to the recipient on screen.
  connect(CheckBoxSecurisation, &QCheckBox::clicked, this, [this](bool c) { FSecurisation = c; });

  PanelNavigation = new QWidget(this);
  PanelNavigation->setObjectName("PanelNavigation");
  BtnPrecedent = Bouton(PanelNavigation, "BtnPrecedent", "<");
  BtnSuivant = Bouton(PanelNavigation, "BtnSuivant", ">");
  auto* lNav = new QHBoxLayout(PanelNavigation);
  lNav->setContentsMargins(0, 0, 0, 0);
  lNav->addWidget(BtnPrecedent);
  lNav->addWidget(BtnSuivant);
  // The current row is validated before the move. If that throws, the move is not made and the
  // user stays on the row to correct it.
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Executer([this] { ToutValider(); FTable->Prior(); }); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { Executer([this] { ToutValider(); FTable->Next(); }); });

  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher");
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TChoixEnreg choix;
      // The search works on the window's own source, with the columns titled here, and the
      // controls are redrawn once a choice is confirmed.
      choix.DataSource = &FSource;
      choix.Titre = "Sélection";
      choix.NomChamp = "Code";
      choix.ChampRech = "DEST_CODE";
      choix.TitresColonnes = {{"DEST_CODE", "Code"}, {"DEST_LIB", "Libellé"}, {"DEST_TYPE", "Type"}, {"DEST_VILLE", "Ville"}};
      choix.SeulesColonnesTitrees = true;
      if (choix.Executer()) GestionAffichage();
    });
  });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { AjouterDestinataire(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerDestinataire(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    Executer([this] {
      Annuler(*FTable);
      // Cancelling the insertion of the very first recipient leaves nothing to show, so a new one
      // is asked for at once.
      if (FTable->IsEmpty()) AjouterDestinataire();
      else GestionAffichage();
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { Executer([this] { Fermer(); }); });

  auto* grille = new QGridLayout;
  grille->addWidget(new QLabel("Code", this), 0, 0);
  grille->addWidget(DBEditCode, 0, 1);
  grille->addWidget(LabelLib, 1, 0);
  grille->addWidget(DBEditLib, 1, 1);
  grille->addWidget(new QLabel("Type", this), 2, 0);
  grille->addWidget(ComboBoxType, 2, 1);
  grille->addWidget(new QLabel("SIREN / NIC", this), 3, 0);
  auto* siret = new QHBoxLayout;
  siret->addWidget(DBEditSiren);
  siret->addWidget(DBEditNic);
  grille->addLayout(siret, 3, 1);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(PanelNavigation);
  gauche->addLayout(grille);
  gauche->addWidget(GroupBoxAdresse);
  gauche->addWidget(GroupBoxInfos);
  gauche->addWidget(CheckBoxEnvoiDirect);
  gauche->addWidget(RadioGroupSupport);
  gauche->addWidget(CheckBoxSecurisation);
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnChercher, BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(boutons);
  resize(560, 520);
  ApresCreation();
}

// The filter that goes with the use of the window: the choice for the DGI or for an OGA sees only
// that type. The tax package sees everything but SIE, and the other uses hide DGI and BDF.
std::string TFormGestionDestinataire::FiltreUtilisation() const {
  switch (TypeUtilisation) {
    case tuEDITVADGI:
    case tuEDIPAYEDGI: return "DEST_TYPE = 'DGI'";
    case tuEDITVAOGA:
    case tuEDIPAYEOGA: return "DEST_TYPE = 'OGA'";
    case tuEDITDFC: return "DEST_TYPE  <> 'SIE'";
    default: return "DEST_TYPE <> 'DGI' AND DEST_TYPE <> 'BDF'";
  }
}

int TFormGestionDestinataire::AfficherFeuille() {
  // The four uses that choose a recipient come in two pairs, OGA and DGI, each restricted to its
  // own type before the window opens.
  const bool choixOGA = TypeUtilisation == tuEDITVAOGA || TypeUtilisation == tuEDIPAYEOGA;
  const bool choixDGI = TypeUtilisation == tuEDITVADGI || TypeUtilisation == tuEDIPAYEDGI;
  // Before the window shows, the tax package's use is filtered as any other.
  FTable->SetFilter(choixOGA || choixDGI ? FiltreUtilisation() : "DEST_TYPE <> 'DGI' AND DEST_TYPE <> 'BDF'");
  FTable->SetFiltered(true);
  if (!FTable->Active()) FTable->Open();
  FTable->First();
  // In an OGA choice nothing can be added, so an empty list ends with a message and mrCancel
  // instead of an empty window.
  if (FTable->IsEmpty() && choixOGA) {
    KelMessageDlg::Afficher("Aucun destinataire OGA existant !", mtWarning, mbOKSeul);
    return mrCancel;
  }
  return ExecuterModal(*this);
}

void TFormGestionDestinataire::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The comparison ignores case; any text other than "TRUE" leaves the option off.
  FSecurisation = UpperCase(KELRegistre::Lire(HKEY_CURRENT_USER, CleSecurisation, "SecurisationFichierDGI")) == "TRUE";
  // Choosing and managing share this window. When choosing, the close button becomes the selection
  // button, adding is hidden and the type is locked. GestionAffichage reads the locked combo box
  // to hide the deletion as well.
  const bool choix = TypeUtilisation != tuEDITDFC && TypeUtilisation != tuAutres;
  BitBtnFermer->setText(QString::fromUtf8(choix ? "Sé&lectionner" : "&Fermer"));
  BitBtnAjouter->setVisible(!choix);
  BitBtnChercher->setVisible(true);
  PanelNavigation->setVisible(true);
  ComboBoxType->setEnabled(!choix);
  // Clearing and filling the combo box changes its index. Without the flag, ChoisirType would take
  // that for a user's choice and write a type into the current row.
  Chargement = true;
  ComboBoxType->clear();
  // Six items leave out the last one, SIE, just as the filter of this use leaves out the rows of
  // that type.
  const int items = TypeUtilisation == tuEDITDFC ? 6 : 7;
  for (int i = 0; i < items; ++i) ComboBoxType->addItem(QString::fromUtf8(LibellesTypes[i]));
  Chargement = false;
  // For the tax package this filter differs from the one AfficherFeuille set: the DGI and BDF rows
  // appear from here on.
  FTable->SetFilter(FiltreUtilisation());
  FTable->SetFiltered(true);
  if (!FTable->Active()) FTable->Open();
  FTable->First();
  // A code given by the caller is searched among the filtered rows only, and the loop stops with
  // the table placed on it. Without a code the first row stays current.
  if (!DestCode.empty()) {
    bool trouve = false;
    for (FTable->First(); !FTable->Eof(); FTable->Next())
      if (FTable->FieldByName("DEST_CODE").AsString() == DestCode) {
        trouve = true;
        break;
      }
    if (!trouve) throw EGestion("Le code destinataire est introuvable !");
  }
  GestionAffichage();
  // The focus needs a control that is usable for the type: the label edit is hidden for DGI and
  // disabled for BDF.
  const std::string type = TypeCourant();
  if (type == "DGI") CheckBoxEnvoiDirect->setFocus();
  else if (type == "BDF") PanelNavigation->setFocus();
  else DBEditLib->setFocus();
  // With a single DGI row there is nothing to search for or move to.
  if (FTable->RecordCount() == 1 && type == "DGI") {
    BitBtnChercher->setVisible(false);
    PanelNavigation->setVisible(false);
  }
  // Queued, so that the prompt for the new code opens after this event has returned and not in the
  // middle of showing the window.
  if (FTable->IsEmpty() && TypeUtilisation != tuEDITVAOGA)
    QMetaObject::invokeMethod(this, [this] { Executer([this] { AjouterDestinataire(); }); }, Qt::QueuedConnection);
}

// Empty when there is no row to speak of. A first row being inserted still counts, even though the
// table may report itself as empty until it is validated.
std::string TFormGestionDestinataire::TypeCourant() const {
  if (!FTable->Active() || (FTable->IsEmpty() && FTable->State() != dsInsert)) return std::string();
  return FTable->FieldByName("DEST_TYPE").AsString();
}

// Brings the whole window in line with the current row and its type. Chargement is raised
// throughout, so that setting the controls does not come back as user input; each method that
// changes the type or the row ends here.
void TFormGestionDestinataire::GestionAffichage() {
  Chargement = true;
  for (TDBEdit* e : {DBEditCode, DBEditLib, DBEditSiren, DBEditNic, DBEditNumVoie, DBEditNomVoie, DBEditCplt, DBEditCP,
                     DBEditVille, DBEditPays, DBEditNomExpert})
    e->Afficher();
  const std::string type = TypeCourant();
  // DGI and BDF have no entry in the list, so item stays -1 and the combo box shows no selection.
  int item = -1;
  for (int i = 0; i < ComboBoxType->count(); ++i)
    if (type == CodesTypes[i]) item = i;
  ComboBoxType->setCurrentIndex(item);
  const bool dgi = type == "DGI", bdf = type == "BDF";
  // The box shows the user's setting and not a field of the row, so it takes its value from
  // FSecurisation.
  if (dgi) CheckBoxSecurisation->setChecked(FSecurisation);
  LabelNomExpert->setVisible(type == "CEC");
  DBEditNomExpert->setVisible(type == "CEC");
  CheckBoxSecurisation->setVisible(dgi);
  LabelLib->setVisible(!dgi);
  DBEditLib->setVisible(!dgi);
  GroupBoxAdresse->setVisible(!dgi);
  ComboBoxType->setVisible(!dgi && !bdf);
  for (QWidget* w : {static_cast<QWidget*>(DBEditLib), static_cast<QWidget*>(DBEditSiren), static_cast<QWidget*>(DBEditNic),
                     static_cast<QWidget*>(GroupBoxAdresse)})
    w->setEnabled(!bdf);
  GroupBoxInfos->setVisible(!bdf);
  // Deletion is offered only while the type can be edited, which rules out the choosing mode, and
  // never for DGI or BDF.
  BitBtnSupprimer->setVisible(!dgi && !bdf && ComboBoxType->isEnabled());
  CheckBoxEnvoiDirect->setEnabled(dgi || type == "OGA");
  const bool direct = FTable->Active() && !type.empty() && FTable->FieldByName("DEST_TYPE_ENVOI").AsString() == "D";
  // Showing a row never writes into it: the box of another type is merely shown unticked.
  CheckBoxEnvoiDirect->setChecked(direct && (dgi || type == "OGA"));
  DBEditSiren->setVisible(!dgi && type != "GTC");
  DBEditNic->setVisible(!dgi && type != "GTC");
  LabelNumero->setVisible(type == "GTC" || type == "OGA" || type == "BQE");
  EditNumero->setVisible(LabelNumero->isVisible());
  EditNumero->setToolTip(QString());
  // One edit serves three columns: the registry number for GTC, the approval number for OGA, the
  // bank code for BQE. EcrireNumero must keep the same pairing, or a number would be stored in the
  // wrong column.
  if (type == "GTC") {
    LabelNumero->setText(QString::fromUtf8(" Numéro du GTC : "));
    EditNumero->setText(QString::fromStdString(FTable->FieldByName("DEST_NUM_GTC").AsString()));
  } else if (type == "OGA") {
    LabelNumero->setText(QString::fromUtf8(" N° d'agr. chez OGA/CV : "));
    EditNumero->setToolTip(QString::fromUtf8("Numéro d'agrément de l'OGA"));
    EditNumero->setText(QString::fromStdString(FTable->FieldByName("DEST_AGR_OGA").AsString()));
  } else if (type == "BQE") {
    LabelNumero->setText(QString::fromUtf8(" Code banque destinataire : "));
    EditNumero->setText(QString::fromStdString(FTable->FieldByName("DEST_CODE_BANQUE").AsString()));
  }
  RadioFTPS->setVisible(dgi);
  RadioCFT->setVisible(dgi);
  const std::string support = type.empty() ? std::string() : FTable->FieldByName("DEST_SUPPORT_ENVOI").AsString();
  // An exclusive group refuses to untick its checked button. Exclusivity is lifted so that both
  // can be cleared for a row with neither support.
  FGroupeSupport->setExclusive(false);
  // For a DGI row "T" and an empty value show FTPS, "C" and "I" show CFT, and "N" leaves both
  // unticked.
  RadioFTPS->setChecked(dgi && support != "C" && support != "I" && support != "N");
  RadioCFT->setChecked(dgi && (support == "C" || support == "I"));
  FGroupeSupport->setExclusive(true);
  // Read after the box has been set above: the support and the securing of files only matter for a
  // direct sending.
  RadioGroupSupport->setEnabled(CheckBoxEnvoiDirect->isChecked());
  CheckBoxSecurisation->setVisible(dgi && CheckBoxEnvoiDirect->isChecked());
  Chargement = false;
}

void TFormGestionDestinataire::ChoisirType(int Item) {
  // Ignores changes made by the code, an empty selection, and a window without a row; a first row
  // being inserted is accepted.
  if (Chargement || Item < 0 || !FTable->Active() || (FTable->IsEmpty() && FTable->State() != dsInsert)) return;
  // The row must be in edit mode before a field is set; the same call precedes the writes in the
  // methods below.
  ModeEdition(*FTable);
  FTable->FieldByName("DEST_TYPE").SetAsString(CodesTypes[Item]);
  const std::string type = CodesTypes[Item];
  // The number of another type does not stay with the row.
  if (type != "GTC") FTable->FieldByName("DEST_NUM_GTC").SetAsString("");
  if (type != "BQE") FTable->FieldByName("DEST_CODE_BANQUE").SetAsString("");
  // Only the DGI and an OGA are sent to directly: a row changed to another type stops being so.
  if (type != "DGI" && type != "OGA") FTable->FieldByName("DEST_TYPE_ENVOI").SetAsString("N");
  GestionAffichage();
}

// Stores the trimmed number in the column that GestionAffichage showed. For a type without a
// number, and with no row, nothing is written and the row does not enter edit mode.
void TFormGestionDestinataire::EcrireNumero() {
  const std::string type = TypeCourant();
  const char* champ = type == "GTC" ? "DEST_NUM_GTC" : type == "OGA" ? "DEST_AGR_OGA" : type == "BQE" ? "DEST_CODE_BANQUE" : nullptr;
  if (champ == nullptr || Chargement) return;
  ModeEdition(*FTable);
  FTable->FieldByName(champ).SetAsString(EditNumero->text().trimmed().toStdString());
}

void TFormGestionDestinataire::CheckBoxEnvoiDirectClick() {
  const std::string type = TypeCourant();
  // Only ticking the box for DGI is checked: the firm must have both its approval number and its
  // alias, and a value made of blanks counts as missing. Unticking, or an OGA, needs neither.
  if (CheckBoxEnvoiDirect->isChecked() && type == "DGI") {
    const KELValSQL& sql = KELValSQLJet::Instance();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CAB_NUM_AGR_DGI, CAB_ALIAS_TEDECO FROM CABINET_PARAMETRE WHERE (CAB_CODE = " +
                           sql.Texte(CodeCabinetEnCours()) + ")");
    if (q->Eof() || Trim(q->FieldByName("CAB_NUM_AGR_DGI").AsString()).empty() ||
        Trim(q->FieldByName("CAB_ALIAS_TEDECO").AsString()).empty()) {
      // Unticking by code sends no clicked signal, so this method is not entered again. It then
      // carries on below and stores "N" in the row.
      CheckBoxEnvoiDirect->setChecked(false);
      KelMessageDlg::Afficher("L'envoi direct est impossible !\r\nVous n'avez pas renseigné, le numéro d'agrément DGI "
                              "et/ou le numéro d'allias !",
                              mtWarning, mbOKSeul);
    }
  }
  RadioGroupSupport->setEnabled(CheckBoxEnvoiDirect->isChecked());
  CheckBoxSecurisation->setVisible(type == "DGI" && CheckBoxEnvoiDirect->isChecked());
  // Stores the box as it stands after the check: "D" for a direct sending, "N" otherwise.
  if (!Chargement && !type.empty()) {
    ModeEdition(*FTable);
    FTable->FieldByName("DEST_TYPE_ENVOI").SetAsString(CheckBoxEnvoiDirect->isChecked() ? "D" : "N");
  }
}

void TFormGestionDestinataire::ChoisirSupport(int Item) {
  if (Chargement || TypeCourant().empty()) return;
  ModeEdition(*FTable);
  // FTPS is stored as "T". CFT is stored as "C" for DGI and as "I" for another type;
  // GestionAffichage shows both as CFT.
  FTable->FieldByName("DEST_SUPPORT_ENVOI").SetAsString(Item == 0 ? "T" : (TypeCourant() == "DGI" ? "C" : "I"));
}

void TFormGestionDestinataire::AjouterDestinataire() {
  // A row still being edited is validated first; if that throws, no addition is started.
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) Valider(*FTable);
  // Ajouter returns false when no row was added. With an empty table there is then nothing to
  // display, so the window is closed with mrCancel. The closing is queued, to let the current call
  // finish first.
  if (!TFicheBDD::Ajouter(FTable.get(), DBEditCode, "Code destinataire", false, "", true)) {
    if (FTable->IsEmpty()) QMetaObject::invokeMethod(this, [this] { done(mrCancel); }, Qt::QueuedConnection);
    GestionAffichage();
    return;
  }
  // A new recipient starts as CEC, the second entry of the list, without direct sending. The
  // display is redrawn afterwards because it depends on the type.
  FTable->FieldByName("DEST_TYPE_ENVOI").SetAsString("N");
  FTable->FieldByName("DEST_TYPE").SetAsString(CodesTypes[1]);
  GestionAffichage();
  DBEditLib->setFocus();
}

void TFormGestionDestinataire::SupprimerDestinataire() {
  // A false return means nothing was deleted, and the window stays as it is.
  if (!Supprimer(*FTable, "Etes-vous sûr de vouloir supprimer ce destinataire ?")) return;
  // The window needs a row to work on, so deleting the last recipient leads straight to the entry
  // of a new one.
  if (FTable->IsEmpty()) AjouterDestinataire();
  else GestionAffichage();
}

// The order matters. The number being typed goes into the row, the row is validated, then the
// setting is saved, and only then does the window close. A failure in any step is shown by the
// button's handler and leaves the window open.
void TFormGestionDestinataire::Fermer() {
  EcrireNumero();
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) Valider(*FTable);
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleSecurisation, "SecurisationFichierDGI", FSecurisation ? "TRUE" : "FALSE");
  done(mrOk);
}

// ---- Partner relays -------------------------------------------------------------------------------------------------------

TFormRensSuppEDITDFC::TFormRensSuppEDITDFC(QWidget* Parent) : TFicheBDD(Parent) {
  // Unlike the recipients, this table is given no filter and no scroll handler: showEvent and the
  // addition redraw the edits themselves.
  FTable = KELBdd::CreerTable("DB_C_COMPTA", "TRANSFERT_EDILIASSE", "", false, mcComplet);
  FTable->SetName("TablePartenaire");
  FSource.SetDataSet(FTable.get());
  setObjectName("FormRensSuppEDITDFC");
  setWindowTitle(QString::fromUtf8("Partenaire EDI"));
  DBEditJuridique = Edit(this, "DBEditJuridique", FSource, "TEDI_JURIDIQUE", 50);
  DBEditRS = Edit(this, "DBEditRS", FSource, "TEDI_RS", 100);
  DBEditNumRelais = Edit(this, "DBEditNumRelais", FSource, "TEDI_NUM_RELAIS", 7);
  DBEditNumVoie = Edit(this, "DBEditNumVoie", FSource, "TEDI_NUM_VOIE", 4);
  DBEditNatVoie = Edit(this, "DBEditNatVoie", FSource, "TEDI_NAT_VOIE", 50);
  DBEditCplt = Edit(this, "DBEditCplt", FSource, "TEDI_CPLT", 50);
  DBEditBureau = Edit(this, "DBEditBureau", FSource, "TEDI_BUREAU", 50);
  DBEditPostal = Edit(this, "DBEditPostal", FSource, "TEDI_POSTAL", 5);
  DBEditCommune = Edit(this, "DBEditCommune", FSource, "TEDI_COMMUNE", 50);
  BitBtnSelection = Bouton(this, "BitBtnSelection", "Sé&lection");
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(BitBtnSelection, &QPushButton::clicked, this, [this] { Executer([this] { Selectionner(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // Pending changes are stored first, so that a partner just typed is counted by the MAX
      // below.
      ToutValider();
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MAX(TEDI_CODE) AS DERNIER FROM TRANSFERT_EDILIASSE");
      // The next code is one above the highest: with 3 and 7 in the table the new partner gets 8,
      // and gaps are not reused.
      const int32_t code = q->FieldByName("DERNIER").AsInteger() + 1;
      FTable->Append();
      FTable->FieldByName("TEDI_CODE").SetAsInteger(code);
      // Shows the blank fields of the appended row in place of the previous partner's.
      for (TDBEdit* e : {DBEditJuridique, DBEditRS, DBEditNumRelais, DBEditNumVoie, DBEditNatVoie, DBEditCplt, DBEditBureau,
                         DBEditPostal, DBEditCommune})
        e->Afficher();
      DBEditJuridique->setFocus();
    });
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] {
    Executer([this] { Supprimer(*FTable, "Etes-vous sûr de vouloir supprimer ce partenaire ?"); });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { Executer([this] { Annuler(*FTable); }); });
  auto* grille = new QGridLayout;
  int ligne = 0;
  for (auto [libelle, champ] :
       {std::pair<const char*, QWidget*>{"Forme juridique", DBEditJuridique}, {"Raison sociale", DBEditRS},
        {"N° de relais", DBEditNumRelais}, {"N° voie", DBEditNumVoie}, {"Voie", DBEditNatVoie}, {"Complément", DBEditCplt},
        {"Bureau distributeur", DBEditBureau}, {"Code postal", DBEditPostal}, {"Commune", DBEditCommune}}) {
    grille->addWidget(new QLabel(QString::fromUtf8(libelle), this), ligne, 0);
    grille->addWidget(champ, ligne++, 1);
  }
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnSelection);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(grille, 1);
  principal->addLayout(boutons);
  AjouterTable(*FTable, -1);
  AjouterDataSource(FSource);
  ApresCreation();
}

// As for the recipients, the edits outlive FSource and must be unlinked from it first.
TFormRensSuppEDITDFC::~TFormRensSuppEDITDFC() {
  for (TDBEdit* e : {DBEditJuridique, DBEditRS, DBEditNumRelais, DBEditNumVoie, DBEditNatVoie, DBEditCplt, DBEditBureau,
                     DBEditPostal, DBEditCommune})
    e->Lien.SetDataSource(nullptr);
}

void TFormRensSuppEDITDFC::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (!FTable->Active()) FTable->Open();
  // The dossier's partner shown first.
  const std::string partenaire = PartenaireDossier();
  // The codes are compared as text, since the dossier's settings hand theirs over as text. The
  // loop stops with the table on the partner found.
  for (FTable->First(); !FTable->Eof(); FTable->Next())
    if (FTable->FieldByName("TEDI_CODE").AsString() == partenaire) break;
  // Reached without a match, for instance when the dossier has no partner yet: the first row is
  // shown instead.
  if (FTable->Eof()) FTable->First();
  // Without this right on the dossier the fields, the addition and the deletion are disabled. The
  // selection and cancel buttons are not in the list and stay usable.
  const bool droit = AutoriserFonctionDossier(CodeCollaborateur(), "TDPE", CodeDossierEnCours());
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditJuridique, DBEditRS, DBEditNumRelais, DBEditNumVoie, DBEditNatVoie,
                                                    DBEditCplt, DBEditBureau, DBEditPostal, DBEditCommune, BitBtnAjouter,
                                                    BitBtnSupprimer})
    w->setEnabled(droit);
  for (TDBEdit* e : {DBEditJuridique, DBEditRS, DBEditNumRelais, DBEditNumVoie, DBEditNatVoie, DBEditCplt, DBEditBureau,
                     DBEditPostal, DBEditCommune})
    e->Afficher();
}

void TFormRensSuppEDITDFC::Selectionner() {
  // Read from the edit and not from the field, so that what was just typed counts; a number made
  // of blanks is treated as missing.
  const std::string relais = DBEditNumRelais->text().trimmed().toStdString();
  if (relais.empty() || (FTable->IsEmpty() && FTable->State() != dsInsert)) {
    KelMessageDlg::Afficher("Le numéro du relais est obligatoire !", mtWarning, mbOKSeul);
    DBEditNumRelais->setFocus();
    return;
  }
  ModeEdition(*FTable);
  FTable->FieldByName("TEDI_NUM_RELAIS").SetAsString(relais);
  // The partner is validated before the dossier refers to it. If that fails, the dossier keeps its
  // former partner.
  Valider(*FTable);
  const std::string code = FTable->FieldByName("TEDI_CODE").AsString();
  // The settings are written only when the choice differs from the partner already recorded.
  if (PartenaireDossier() != code) {
    const std::string valeur = KELValSQLJet::Instance().Texte(code);
    // A dossier without its settings row gets one: the choice is never dropped unseen.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM PARAMETRE");
    const bool ligne = q->FieldByName("NB").AsInteger() > 0;
    // The counting query is released before the same table is written.
    q.reset();
    // The UPDATE has no condition: PARAMETRE is treated as holding a single settings row, as
    // PartenaireDossier also does by reading only the first.
    KELBdd::ExecuterSQL("DB_D_COMPTA", ligne ? "UPDATE PARAMETRE SET PAR_INFO_TRANS = " + valeur
                                             : "INSERT INTO PARAMETRE (PAR_INFO_TRANS) VALUES (" + valeur + ")");
  }
  // Reached also when the dossier already had this partner: confirming the same choice is a
  // success.
  done(mrOk);
}

}  // namespace kel
