// The dossier record window and its component (see F_Dossier.h).
#include "dossier/admin/qt/F_Dossier.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <thread>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/admin/Cabinet.h"
#include "dossier/admin/MotDePasseDossier.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/D_Theme.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ChoixEnreg.h"
#include "dossier/admin/qt/F_GestionBanque.h"
#include "dossier/admin/qt/F_SaisieMDPDossier.h"
#include "dossier/admin/qt/F_SuppressionDossier.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "ui/qt/editeur/SelectionChampDyna.h"

namespace kel {

// The window draws its tabs itself: in the theme's panel colours, the caption centred 4 pixels below the
// tab's top with a theme, 2 pixels right and below its corner without; one tab may be drawn in bold.
class TBarreOngletsDossier : public QTabBar {
public:
  using QTabBar::QTabBar;
  // Index of the tab drawn in bold, -1 for none. MarquerObservations sets it when the observations
  // contain text. The size hint and the painting both read it, so a change needs a new layout as
  // well as a repaint.
  int IndexGras = -1;

protected:
  // Widens the bold tab by the difference between its bold and its normal caption. If the caption
  // takes 80 pixels normally and 88 in bold, the tab grows by 8; without this the bold text would
  // not fit the width Qt computed from the normal font.
  QSize tabSizeHint(int Index) const override {
    QSize s = QTabBar::tabSizeHint(Index);
    if (Index != IndexGras) return s;
    QFont gras = font();
    gras.setBold(true);
    s.rwidth() += QFontMetrics(gras).horizontalAdvance(tabText(Index)) - fontMetrics().horizontalAdvance(tabText(Index));
    return s;
  }
  // Asks the style for the tab's shape alone and not its label, then writes the caption by hand.
  // Drawing the whole tab through the style would print the text a second time.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    const bool theme = DataModuleTheme().EstThemeActif();
    // Null when no theme is active; the loop below uses this pointer to choose between the theme's
    // colours and the palette.
    const TCouleursStyle* couleurs = theme ? &TEtatTheme::CouleursStyle(DataModuleTheme().StyleEnCours()) : nullptr;
    for (int i = 0; i < count(); ++i) {
      // Preparer hides tabs in the observations-only mode, and a hidden tab must not be painted.
      if (!isTabVisible(i)) continue;
      QStyleOptionTab o;
      initStyleOption(&o, i);
      p.drawControl(QStyle::CE_TabBarTabShape, o);
      const QRect r = tabRect(i);
      QFont f = font();
      f.setBold(i == IndexGras);
      p.setFont(f);
      if (couleurs) {
        // The fill stays 2 pixels inside the top and sides and 1 above the bottom, so the border
        // drawn by the style remains visible around it.
        p.fillRect(r.adjusted(2, 2, -2, -1), CouleurQt(couleurs->FondPanneau));
        p.setPen(CouleurQt(couleurs->TexteFenetre));
        p.drawText(r.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, tabText(i));
      } else {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, tabText(i));
      }
    }
  }
};

namespace {

// QTabWidget::setTabBar is protected, so replacing the bar takes a subclass. The bar is built
// before the constructor body installs it, and is kept under its own type so the window can reach
// IndexGras.
class TOngletsDossier : public QTabWidget {
public:
  explicit TOngletsDossier(QWidget* Parent) : QTabWidget(Parent), Barre(new TBarreOngletsDossier(this)) { setTabBar(Barre); }
  TBarreOngletsDossier* Barre;
};

}  // namespace


namespace fs = std::filesystem;

namespace {

QString QDos(const std::string& s) { return QString::fromStdString(s); }

// A context button: a "?" that explains what it stands beside.
QLabel* Aide(const char* Nom, const char* Texte, QWidget* Parent) {
  auto* aide = new QLabel("(?)", Parent);
  aide->setObjectName(Nom);
  aide->setToolTip(QString::fromUtf8(Texte));
  return aide;
}
// True while the row has unsaved input, for an existing row as well as for a new one. Valider
// relies on it to know whether there is something to post.
bool EnEditionDos(const TMemTable& t) { return t.State() == dsEdit || t.State() == dsInsert; }
// Turns a text into a quoted SQL literal. The queries below are built by joining strings, so codes
// and texts go through this before they are added; a quote inside a name would otherwise end the
// literal early.
std::string LitteralDos(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }

// A right of the connected collaborator on a dossier of the open firm; a failing lookup grants nothing.
bool DroitDos(const char* Fonction, const std::string& CodeDos) {
  try {
    return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDos);
  } catch (const Exception&) {
    return false;
  }
}

// Whether the collaborator may go through the list of dossiers. A failing lookup counts as a
// refusal, which disables navigation, adding and searching in Preparer.
bool VoirListeDos() {
  try {
    return AutoriserVoirListeDossiers();
  } catch (const Exception&) {
    return false;
  }
}

// The days offered for the VAT due date. A stored day that is not in this list, such as 18, is not
// found by ApresDeplacement and leaves the combo without a selection.
const std::vector<int>& JoursEcheance() {
  static const std::vector<int> jours = {5, 15, 16, 17, 19, 20, 21, 23, 24, 25};
  return jours;
}

// Pairs of stored code and displayed label. The entry with the empty code must stay first:
// ApresDeplacement falls back to index 0 when the stored code is not found.
const std::vector<std::pair<const char*, const char*>>& Implantations() {
  static const std::vector<std::pair<const char*, const char*>> l = {
      {"", "Non concerné"},
      {"01", "Entreprise étrangère avec établissement en France"},
      {"02", "Entreprise étrangère hors UE sans établissement en France"},
      {"03", "Entreprise étrangère dans l’UE sans établissement en France"}};
  return l;
}

// The text of a date edit: empty for no date.
std::string TexteDateDos(const TField& Champ) {
  // A date can be missing in two ways, as NULL or as the value 0. Both give an empty text, which
  // leaves the masked edit blank.
  return Champ.IsNull() || Champ.AsDateTime() == 0 ? std::string() : DateToStr(Champ.AsDateTime());
}

}  // namespace

// Builds the window around two data sets: FListe, an in-memory list of the dossiers the
// collaborator may reach, which the navigation moves through, and FTable, the record being edited,
// which Positionner brings to the row chosen in the list. Fields made with the Ajouter helpers are
// tied to a column; the combos, the two exercise dates, the selective codes and the observations
// are not, and are filled by ApresDeplacement.
TFormDossier::TFormDossier(QWidget* Parent) : TFicheCommune(Parent, "FormDossier", "Dossier", "DOSSIER", "TableDOSSIER") {
  FListe = std::make_unique<TMemTable>();
  FListe->SetName("QueryDOSSIER");
  FListe->FieldDefs().Add("DOS_CODE", ftString, 10);
  FListe->FieldDefs().Add("DOS_RS", ftString, 50);
  FListe->FieldDefs().Add("ADR_CODE", ftString, 10);
  FListe->Open();
  FListe->FieldByName("DOS_CODE").SetDisplayLabel("Code");
  FListe->FieldByName("DOS_RS").SetDisplayLabel("Raison sociale");
  FListe->FieldByName("ADR_CODE").SetDisplayLabel("Code dossier Praxova");
  FSourceListe.SetDataSet(FListe.get());
  FSourceBanques.SetDataSet(&FBanques.Table());

  // A move of the table refreshes the unbound controls. While FOuvertureFiche is set the moves
  // come from loading, and the refresh is made once at the end instead.
  FTable->AfterScroll = [this](TMemTable&) {
    if (!FOuvertureFiche) ApresDeplacement();
  };
  // Starting values of a new row: the currency letter "E", and a migration flag that follows
  // whether the commons are on an SQL server.
  FTable->OnNewRecord = [this](TMemTable& t) {
    t.FieldByName("DOS_MON_EX0").SetAsString("E");
    t.FieldByName("DOS_MIGRE").SetAsBoolean(Contexte.CommunsSurSQL);
  };
  // Runs at each Post of the record, whoever asks for it, except where AdapterObservationsAuTheme
  // takes it off for its own write. A refusal is shown here and turned into EAbort, which stops
  // the Post; Valider catches that and just returns false, so the user does not get a second
  // message.
  FTable->BeforePost = [this](TMemTable& t) {
    // A row without code in a firm that has no dossier yet is an addition that was given up. It is
    // stopped without a message.
    if (Trim(t.FieldByName("DOS_CODE").AsString()).empty() && FListe->IsEmpty()) throw EAbort("");
    // The memo is not bound to its column, so its text has to enter the row before the checks and
    // the write.
    EcrireObservations();
    // The rule receives what the bound fields cannot give it: the choices of the combos and the
    // typed dates from Saisie, and the situation of the record from ContexteFiche.
    const std::optional<TRefusFicheDossier> refus = TRegleFicheDossier::PreparerEnregistrement(t, Saisie(), ContexteFiche());
    if (!refus) return;
    KelMessageDlg::Afficher(refus->Message, mtWarning, mbOKSeul);
    // The refusal names its page by the tab's caption, so a caption changed here must also change
    // in the rule, or the window will stay on the current page.
    for (QWidget* o : {OngletSignaletique, OngletFiscal, OngletDivers, OngletObservations, OngletBanque})
      if (Onglets->tabText(Onglets->indexOf(o)).toStdString() == refus->Page) Onglets->setCurrentWidget(o);
    if (refus->RouvrirDates) VerrouillerDates(false);
    // The exercise dates are plain edits that are absent from FChamps, hence their own branches;
    // the other fields are found by column name.
    if (refus->Controle == "DOS_DEB_EX0") EditDebutEx->setFocus();
    else if (refus->Controle == "DOS_FIN_EX0") EditFinEx->setFocus();
    else if (auto it = FChamps.Edits.find(refus->Controle); it != FChamps.Edits.end()) it->second->setFocus();
    throw EAbort("");
  };

  auto* principal = new QVBoxLayout(this);
  PanelHaut = new QWidget(this);
  auto* haut = new QHBoxLayout(PanelHaut);
  AjouterNavigation(PanelHaut, FListe.get());
  BtnAjouter = new QPushButton("&Ajouter...", PanelHaut);
  BtnSupprimer = new QPushButton("&Supprimer...", PanelHaut);
  BtnSupprimer->setToolTip("Supprime ou désactive le dossier (le dossier ne doit pas être ouvert)");
  BtnFermer = new QPushButton("&Fermer", PanelHaut);
  BtnChercher = new QPushButton("&Chercher...", PanelHaut);
  BtnEntete = new QPushButton(QString::fromUtf8("&Entête..."), PanelHaut);
  BtnEntete->setToolTip(QString::fromUtf8("Entête à utiliser dans les courriers émis par l'application"));
  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), PanelHaut);
  BitBtnParametre->setToolTip(QString::fromUtf8("Paramètres spécifiques à l'application"));
  // Hidden until Preparer finds both an action to run and the right to run it.
  BitBtnParametre->setVisible(false);
  BtnMotDePasse = new QPushButton("Mot de passe...", PanelHaut);
  BtnMotDePasse->setToolTip(QString::fromUtf8("Saisir un mot de passe sur le dossier (dossier fermé)"));
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) haut->addWidget(b);
  for (QPushButton* b : {BtnAjouter, BtnSupprimer, BtnChercher, BtnEntete, BitBtnParametre, BtnMotDePasse, BtnFermer})
    haut->addWidget(b);
  auto* note = new QLabel(QString::fromUtf8("Les champs obligatoires sont en rouge"), PanelHaut);
  haut->addWidget(note);
  PanelPraxova = new QGroupBox(PanelHaut);
  auto* praxova = new QVBoxLayout(PanelPraxova);
  for (const char* t : {"La gestion ", "de la fiche est", "assurée par", "Praxova"}) praxova->addWidget(new QLabel(QString::fromUtf8(t)));
  PanelPraxova->setVisible(false);
  haut->addWidget(PanelPraxova);
  principal->addWidget(PanelHaut);
  auto* onglets = new TOngletsDossier(this);
  FBarreOnglets = onglets->Barre;
  Onglets = onglets;
  PageControl = Onglets;
  principal->addWidget(Onglets, 1);

  QWidget* page = nullptr;
  // Key filter that lets through ASCII digits, ASCII letters and Backspace (code 8). Setting the
  // character to 0 drops the key, so a space typed in "123 456" or an "é" does not reach the
  // field.
  const auto chiffresLettres = [](TDBEdit* e) {
    e->OnKeyPress = [](char32_t& c) {
      if (!(c == 8 || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))) c = 0;
    };
  };

  // ---- Signalétique ----
  page = OngletSignaletique = Page(QString::fromUtf8("Signalétique"));
  TDBEdit* code = AjouterEdit("Code dossier", "DOS_CODE", 10);
  // The code is chosen when the dossier is added and identifies the row in the queries of this
  // window, so it cannot be retyped here.
  code->setReadOnly(true);
  code->CharCase = ecUpperCase;
  AjouterEdit("Code dossier Praxova", "ADR_CODE", 10);
  LabelMariaDB = new QLabel("Dossier sur base MariaDB", page);
  LabelMariaDB->setVisible(false);
  Formulaire()->addRow(LabelMariaDB);
  GroupeNom = new QGroupBox("Nom / Raison sociale", page);
  Formulaire()->addRow(GroupeNom);
  {
    QWidget* p = page;
    // The Ajouter helpers place their fields in the form of the current page. FPage is pointed at
    // the group for the fields that belong inside it, and has to be put back afterwards, or the
    // address fields that follow would land in the group too. The tax groups further down use the
    // same device.
    page = FPage = GroupeNom;
    new QFormLayout(GroupeNom);
    AjouterCase("Personne morale", "DOS_MORALE");
    AjouterEdit("Raison sociale", "DOS_RS", 50);
    AjouterEdit("Prénom", "DOS_PRENOM", 50);
    AjouterEdit("Titre", "DOS_TITRE", 30);
    LabelWeb = new QLabel(" DOSSIER ACCESSIBLE SUR LE WEB ", GroupeNom);
    LabelWeb->setVisible(false);
    Formulaire()->addRow(LabelWeb);
    page = FPage = p;
  }
  AjouterEdit("Numéro", "DOS_NUM_VOIE", 4);
  AjouterEdit("Nature et nom de la voie", "DOS_NAT_VOIE", 27);
  AjouterEdit("Hameau, lieu-dit...", "DOS_HAMEAU", 32);
  AjouterEdit("Complément", "DOS_CPLT", 32);
  AjouterEdit("Ville", "DOS_BUREAU", 27);
  AjouterEdit("Code postal", "DOS_POSTAL", 5);
  AjouterEdit("Code Insee", "DOS_INSEE", 5);
  LabelPays = new QLabel(page);
  // A label takes no keyboard focus by default. It gets one here so that eventFilter receives
  // Backspace or the full stop, which clear the country.
  LabelPays->setFocusPolicy(Qt::StrongFocus);
  LabelPays->installEventFilter(this);
  AjouterPays(LabelPays);
  AjouterEdit("Code de distribution à l'étranger", "DOS_DISTRI_ETRANGER", 50);
  ComboImplantation = new QComboBox(page);
  for (const auto& [c, l] : Implantations()) ComboImplantation->addItem(QString::fromUtf8(l), QDos(c));
  Formulaire()->addRow("Implantation", ComboImplantation);
  AjouterCase("Ne pas mettre à jour l'adresse en fonction de Praxova ", "DOS_MAJADR");
  AjouterEdit("Téléphone 1", "DOS_TEL", 20);
  AjouterEdit("Fax", "DOS_FAX", 20);
  // The filter lets eventFilter check the address when the field is left.
  AjouterEdit("Adresse e-mail", "DOS_ADR_EMAIL", 100)->installEventFilter(this);
  AjouterEdit("Téléphone 2", "DOS_TEL2", 20);
  AjouterEdit("Adresse e-mail service social", "DOS_ADR_EMAIL_PAIE", 100)->installEventFilter(this);

  // ---- Fiscal ----
  page = OngletFiscal = Page("Fiscal");
  EditDebutEx = new QLineEdit(page);
  EditDebutEx->setObjectName("EditDebutEx");
  // With this mask an untouched field returns "//" as its text, because Qt leaves out the blanks.
  // Saisie recognises that form as no date.
  EditDebutEx->setInputMask("99/99/9999;_");
  EditFinEx = new QLineEdit(page);
  EditFinEx->setObjectName("EditFinEx");
  EditFinEx->setInputMask("99/99/9999;_");
  Formulaire()->addRow(QString::fromUtf8("Début ex. N"), EditDebutEx);
  Formulaire()->addRow(QString::fromUtf8("Fin ex. N"), EditFinEx);
  // textEdited is emitted for typing and not for setText, so filling the dates from the record
  // does not put it into edit.
  for (QLineEdit* e : {EditDebutEx, EditFinEx})
    connect(e, &QLineEdit::textEdited, this, [this] { Editer(); });
  AjouterChoix("Arrêt d'activité", "DOS_ARRET_ACTIVITE", {"Aucun", "Cession", "Cessation", "Décès"}, {"0", "1", "2", "3"});
  BtnModifierDates = new QPushButton("Modifier", page);
  BtnModifierDates->setToolTip("Modification des dates");
  Formulaire()->addRow(BtnModifierDates);
  connect(BtnModifierDates, &QPushButton::clicked, this, [this] { ModifierDates(); });
  AjouterEdit("Code FRP", "DOS_FRP", 15);
  chiffresLettres(AjouterEdit("N° SIREN", "DOS_SIREN", 9));
  AjouterEdit("Code NAF", "DOS_NAF", 5);
  BtnNAF = new QPushButton("...", page);
  Formulaire()->addRow(BtnNAF);
  connect(BtnNAF, &QPushButton::clicked, this, [this] {
    Choisir("SELECT LCN_CODE, LCN_LIB FROM LISTE_CODE_NAF ORDER BY LCN_CODE", "LCN_CODE", "Sélection", nullptr, "DOS_NAF",
            {{"LCN_CODE", "Code NAF"}, {"LCN_LIB", "Libellé"}});
  });
  chiffresLettres(AjouterEdit("NIC", "DOS_NIC", 5));
  AjouterEdit("CEE/Intracommunautaire FR", "DOS_CEE", 2);
  AjouterEdit("Code service", "DOS_INSP", 3);
  AjouterEdit("CDI", "DOS_CDI", 2);
  ComboRegime = new QComboBox(page);
  // The entries are in the order of RegimesTVA(), and other methods work by index: Saisie returns
  // the selected index and ApresDeplacement selects with IndexRegimeTVA. Sorting or filtering the
  // combo would break that match.
  for (const TEnregRegimeTVA& r : RegimesTVA()) ComboRegime->addItem(QDos(r.Code + " - " + r.Libelle), QDos(r.Code));
  Formulaire()->addRow(QString::fromUtf8("Régime TVA"), ComboRegime);
  ComboJourEcheance = new QComboBox(page);
  for (int j : JoursEcheance()) ComboJourEcheance->addItem(QString::number(j));
  Formulaire()->addRow(QString::fromUtf8("Jour échéance TVA"), ComboJourEcheance);
  BtnVIES = new QPushButton("VIES", page);
  BtnVIES->setToolTip(QString::fromUtf8("Vérification du numéro intracommunautaire par VIES (Commission Européenne)"));
  Formulaire()->addRow(BtnVIES);
  connect(BtnVIES, &QPushButton::clicked, this, [this] { VerifierTVA(); });
  AjouterChoix("Imposition", "DOS_IMP", {"Société", "Revenus"}, {"S", "R"})->OnClick = [this] { DisposerFiscal(); };
  GroupeMembre = new QGroupBox("Membre d'un groupe", page);
  AideGroupe = Aide("AideGroupe",
                    "Depuis 2018, la CVAE de groupe ne concerne plus uniquement les groupes en intégration fiscale : cette "
                    "option lie une société mère et ses filles afin de consolider leur chiffre d'affaires pour le calcul du taux "
                    "du groupe dans l'onglet \"Chiffre d'affaires de référence du groupe\" de l'assistant CVAE.",
                    page);
  Formulaire()->addRow(AideGroupe, GroupeMembre);
  {
    QWidget* p = page;
    page = FPage = GroupeMembre;
    new QFormLayout(GroupeMembre);
    // Keeps the group's columns consistent with its type. "R" clears the exit flag, and both "R"
    // and "M" clear the parent company: a subsidiary tied to a parent and then switched to "M"
    // loses that link. Nothing is changed while a record is being displayed.
    AjouterChoix("Type", "DOS_GRP_TYPE", {"Non concerné", "Mère", "Fille"}, {"R", "M", "F"})->OnClick = [this] {
      if (FOuvertureFiche) return;
      const std::string type = FTable->FieldByName("DOS_GRP_TYPE").AsString();
      if (type == "R" && FTable->FieldByName("DOS_GRP_SORTIE").AsBoolean()) FTable->FieldByName("DOS_GRP_SORTIE").SetAsBoolean(false);
      if ((type == "R" || type == "M") && !FTable->FieldByName("DOS_GRP_MERE").AsString().empty())
        FTable->FieldByName("DOS_GRP_MERE").SetAsString("");
    };
    AjouterCase("Sortie/Scission/Fusion", "DOS_GRP_SORTIE");
    // The parent is entered through the chooser beside it, which offers dossiers of the same firm
    // declared as parent companies.
    AjouterEdit("Société mère", "DOS_GRP_MERE", 10)->setReadOnly(true);
    BtnMere = new QPushButton("...", GroupeMembre);
    Formulaire()->addRow(BtnMere);
    connect(BtnMere, &QPushButton::clicked, this, [this] {
      Choisir("SELECT DOS_CODE, DOS_RS FROM DOSSIER WHERE CAB_CODE = " + LitteralDos(Contexte.CodeCabinetEnCours) +
                  " AND DOS_GRP_TYPE = 'M' ORDER BY DOS_CODE",
              "DOS_CODE", "Sélection de la société mère", "Aucun dossier n'a été défini comme dossier mère !", "DOS_GRP_MERE",
              {{"DOS_CODE", "Code"}, {"DOS_RS", "Raison sociale"}});
    });
    AjouterCase("Pas d'intégration fiscale", "DOS_GRP_NON_INTEGRE_FISC");
    page = FPage = p;
  }
  AjouterChoix("Régime fiscal", "DOS_REG_FISC", {"RN", "RS", "SS"}, {"RN", "RS", "SS"})->OnClick = [this] { DisposerFiscal(); };
  AjouterCase("Succursale à l'étranger  (Régime NE/SE)", "DOS_ETRANGER");
  AjouterCase("Imposition en France des sociétés à l'étranger (Régime RN/RS)", "DOS_IMPOSITION_FR");
  // The two foreign-branch regimes exclude each other.
  connect(Case("DOS_ETRANGER"), &QCheckBox::clicked, this, [this](bool c) {
    // The handler writes to the table and not to the other box, so that box must be told to show
    // its column again.
    if (c && !FOuvertureFiche && FTable->FieldByName("DOS_IMPOSITION_FR").AsBoolean()) {
      FTable->FieldByName("DOS_IMPOSITION_FR").SetAsBoolean(false);
      Case("DOS_IMPOSITION_FR")->Afficher();
    }
  });
  connect(Case("DOS_IMPOSITION_FR"), &QCheckBox::clicked, this, [this](bool c) {
    if (c && !FOuvertureFiche && FTable->FieldByName("DOS_ETRANGER").AsBoolean()) {
      FTable->FieldByName("DOS_ETRANGER").SetAsBoolean(false);
      Case("DOS_ETRANGER")->Afficher();
    }
  });
  AjouterCase("Déclaration pays par pays 2258", "DOS_DECL_2258");
  connect(Case("DOS_DECL_2258"), &QCheckBox::clicked, this, [this](bool Coche) { Declarer2258(Coche); });
  ComboPlan = new QComboBox(page);
  Formulaire()->addRow("Type de dossier", ComboPlan);
  // The chosen chart is written to the row at once and remembered in FPRCodeRef, so
  // ApresDeplacement sees that combo and row agree. "SCI" also sets the taxation to "R". The
  // fiscal page is then laid out again, since its visible fields depend on the chart.
  connect(ComboPlan, &QComboBox::activated, this, [this] {
    Editer();
    FPRCodeRef = ComboPlan->currentData().toString().toStdString();
    FTable->FieldByName("PR_CODE").SetAsString(FPRCodeRef);
    if (FPRCodeRef == "SCI") {
      FTable->FieldByName("DOS_IMP").SetAsString("R");
      Choix("DOS_IMP")->Afficher();
    }
    DisposerFiscal();
  });
  connect(ComboRegime, &QComboBox::activated, this, [this] {
    Editer();
    FTable->FieldByName("DOS_REG").SetAsString(ComboRegime->currentData().toString().toStdString());
  });
  connect(ComboJourEcheance, &QComboBox::activated, this, [this] {
    if (ComboJourEcheance->currentText().isEmpty()) return;
    Editer();
    FTable->FieldByName("DOS_JOUR_ECHEANCE_TVA").SetAsInteger(ComboJourEcheance->currentText().toInt());
  });
  // A choice here merely opens the row for editing. The value itself is read from the combo by
  // Saisie when the row is posted.
  connect(ComboImplantation, &QComboBox::activated, this, [this] { Editer(); });
  LabelStatut = new QLabel(page);
  BtnStatut = new QPushButton("...", page);
  auto* statut = new QHBoxLayout;
  statut->addWidget(LabelStatut, 1);
  statut->addWidget(BtnStatut);
  Formulaire()->addRow("Forme juridique", statut);
  // The legal form has no bound edit, so Choisir has nothing to refresh and the label is read
  // again once a choice was made.
  connect(BtnStatut, &QPushButton::clicked, this, [this] {
    if (Choisir("SELECT STA_CODE, STA_LIB FROM STATUT WHERE (STA_ABRG <> '') ORDER BY STA_CODE", "STA_CODE", "Sélection", nullptr,
                "STA_CODE", {{"STA_CODE", "Forme juridique"}, {"STA_LIB", "Libellé"}}))
      AfficherStatut();
  });
  AjouterCase("Établissement principal", "DOS_ETA_PRINCIPAL");
  GroupeAU = new QGroupBox("Membre d'un groupe TVA assujetti unique", page);
  AideGroupeAU = Aide("AideGroupeAU",
                      "La déclaration de périmètre 3310-P-AU doit être enregistrée dans la comptabilité avec l'ensemble des "
                      "dossiers concernés au plus tard le 31 janvier de l'année N, afin que la 3310-CA3 de l'assujetti unique "
                      "puisse être générée pour l'année N.",
                      page);
  Formulaire()->addRow(AideGroupeAU, GroupeAU);
  {
    QWidget* p = page;
    page = FPage = GroupeAU;
    new QFormLayout(GroupeAU);
    // The rule adjusts the row for the new type and may answer with a conflict, which is shown.
    // The panels are refreshed in both cases because the columns may have changed.
    AjouterChoix("Type", "DOS_TYPE_AU", {"Non concerné", "Membre", "Assujetti unique"}, {"N", "M", "A"})->OnClick = [this] {
      if (FOuvertureFiche) return;
      if (const std::optional<std::string> conflit = TRegleFicheDossier::ChoisirTypeAssujettiUnique(
              *FTable, FTable->FieldByName("DOS_TYPE_AU").AsString(), !Contexte.CodeDossierEnCours.empty()))
        KelMessageDlg::Afficher(*conflit, mtWarning, mbOKSeul);
      AfficherGroupeAU();
    };
    AjouterCase("Sortie", "DOS_SORTIE_AU");
    PanelAssujetti = new QWidget(GroupeAU);
    auto* assujetti = new QFormLayout(PanelAssujetti);
    Formulaire()->addRow(PanelAssujetti);
    page = FPage = PanelAssujetti;
    TDBEdit* sirenAU = AjouterEdit("N° SIREN", "DOS_SIREN_AU", 9);
    sirenAU->installEventFilter(this);
    LabelRegimeAU = new QLabel(PanelAssujetti);
    assujetti->addRow(QString::fromUtf8("Régime TVA"), LabelRegimeAU);
    LabelStatutAU = new QLabel(PanelAssujetti);
    LabelStatutAU->setObjectName("LabelStatutAU");
    assujetti->addRow(QString::fromUtf8("Assujetti unique à la TVA"), LabelStatutAU);
    AjouterEdit("CEE/Intracommunataire FR", "DOS_CEE_AU", 17);
    PanelMembreAU = new QWidget(GroupeAU);
    new QFormLayout(PanelMembreAU);
    static_cast<QFormLayout*>(GroupeAU->layout())->addRow(PanelMembreAU);
    page = FPage = PanelMembreAU;
    AjouterEdit("Assujetti unique", "DOS_AU", 10)->setReadOnly(true);
    BtnAU = new QPushButton("...", PanelMembreAU);
    Formulaire()->addRow(BtnAU);
    // The list leaves out the dossier being edited, which cannot be the single taxable person it
    // belongs to, and keeps to the same firm.
    connect(BtnAU, &QPushButton::clicked, this, [this] {
      Choisir("SELECT DOS_CODE, DOS_RS FROM DOSSIER WHERE DOS_TYPE_AU = 'A' AND CAB_CODE = " +
                  LitteralDos(Contexte.CodeCabinetEnCours) + " AND DOS_CODE <> " +
                  LitteralDos(FTable->FieldByName("DOS_CODE").AsString()) + " ORDER BY DOS_CODE",
              "DOS_CODE", "Sélection dossier assujetti unique", "Aucun dossier n'a été défini comme dossier assujetti unique !",
              "DOS_AU", {{"DOS_CODE", "Code"}, {"DOS_RS", "Raison sociale"}});
    });
    page = FPage = p;
  }

  // ---- Divers ----
  page = OngletDivers = Page("Divers");
  LabelApplication = new QLabel(page);
  Formulaire()->addRow("Application : ", LabelApplication);
  AjouterEdit("Date de sortie du dossier : ", "DOS_DAT_SORTIE");
  AjouterCase("Dossier de référence", "DOS_DOSSIER_REF");
  // Unticking a dossier other dossiers refer to takes their reference away, once confirmed.
  connect(Case("DOS_DOSSIER_REF"), &QCheckBox::clicked, this, [this](bool c) {
    const std::string code = FTable->FieldByName("DOS_CODE").AsString();
    // The question is asked only when the box is being unticked and other dossiers of the firm
    // really refer to this one. Answering yes removes those references immediately, ahead of the
    // save of the record; answering no puts the tick back in the row and in the box.
    if (c || FOuvertureFiche || !TRegleFicheDossier::EstReference(code, Contexte.CodeCabinetEnCours)) return;
    if (KelMessageDlg::Afficher(QuestionReferenceDossier, mtWarning, mbYesNo) == mrYes) {
      TRegleFicheDossier::RetirerReference(code, Contexte.CodeCabinetEnCours);
      return;
    }
    FTable->FieldByName("DOS_DOSSIER_REF").SetAsBoolean(true);
    Case("DOS_DOSSIER_REF")->Afficher();
  });
  AjouterEdit("Date d'intervention", "DOS_DAT_INT");
  AjouterEdit("Associé signataire", "DOS_ASSOCIE", 30);
  AjouterEdit("Activité pratiquée", "DOS_PROFESSION", 50);
  auto* codes = new QHBoxLayout;
  // One edit of a single character per position. Rewriting the text in capitals inside the handler
  // does not call it again, because setText does not emit textEdited.
  for (size_t i = 0; i < EditsCodesSel.size(); ++i) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QString("EditCodeSel%1").arg(i + 1));
    e->setMaxLength(1);
    e->setToolTip(QString::number(i + 1));
    codes->addWidget(e);
    connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
      e->setText(t.toUpper());
      EcrireCodesSelectifs();
    });
    EditsCodesSel[i] = e;
  }
  Formulaire()->addRow(QString::fromUtf8("Codes sélectifs"), codes);
  AjouterEdit("N° de compte comptable", "CPT_CODE", 13);
  AjouterEdit("Nbre salariés", "DOS_NB_SAL");
  const char* const aideLibres =
      "Ces trois champs sont des champs dynamiques que les documents de plaquette et les états commentaires peuvent imprimer";
  AideChampsLibres = Aide("AideChampsLibres", aideLibres, page);
  Formulaire()->addRow(AideChampsLibres);
  for (const char* c : {"DOS_LIBRE_1", "DOS_LIBRE_2", "DOS_LIBRE_3"}) {
    // The character at index 10 of the column name is its digit, so "DOS_LIBRE_2" gives the
    // caption "Information libre 2".
    const std::string n = std::string("Information libre ") + c[10];
    AjouterEdit(n.c_str(), c, 50)->setToolTip(QString::fromUtf8(aideLibres));
  }
  AjouterCase("Dossier en tenue comptable", "DOS_TENUE");
  // Created on the accounting column; Preparer switches this choice to DOS_BLOQUE_PAIE when the
  // window works for payroll.
  AjouterChoix("Blocage pour les échanges serveur/portable", "DOS_BLOQUE",
        {"Libre", "Bloqué avec possibilité d'ouverture", "Totalement bloqué"}, {"0", "1", "2"});
  AjouterChoix("Forcer le code cabinet devant le code client", "DOS_FORCER_CAB_CODE", {"Cabinet", "Oui", "Non"}, {"C", "O", "N"});

  // ---- Observations ----
  page = OngletObservations = Page("Observations  ");
  MemoObservations = new QTextEdit(page);
  MemoObservations->setObjectName("MemoObservations");
  MemoObservations->installEventFilter(this);
  Formulaire()->addRow(MemoObservations);
  // textChanged is also emitted when the program fills the memo. Code that loads or trims the text
  // must block the signals, or the record would be marked as changed.
  connect(MemoObservations, &QTextEdit::textChanged, this, [this] { ObservationsChangees(); });
  AjouterCase("Affichage des observations à l'ouverture du dossier", "DOS_AFF_OBS");
  BtnFermerObservations = new QPushButton("&Fermer", page);
  BtnFermerObservations->setVisible(false);
  Formulaire()->addRow(BtnFermerObservations);
  connect(BtnFermerObservations, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  // ---- Banque ----
  page = OngletBanque = Page("Banque");
  GrilleBanques = new TDBGrid(page);
  GrilleBanques->setObjectName("GrilleBanques");
  GrilleBanques->SetDataSource(&FSourceBanques);
  GrilleBanques->Columns() = {{"BQE_LIB", QString::fromUtf8("Libellé").toStdString(), true, 400}, {"BQE_DEF", "Défaut", true, 46}};
  GrilleBanques->AppliquerColonnes();
  GrilleBanques->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrilleBanques->installEventFilter(this);
  Formulaire()->addRow(GrilleBanques);
  // The right is checked here because the double click reaches the grid even when AfficherBoutons
  // has disabled the bank buttons.
  connect(GrilleBanques, &QAbstractItemView::doubleClicked, this, [this] {
    if (DroitDos("TDBQ", Contexte.CodeDossierEnCours)) ModifierBanque();
  });
  auto* boutonsBanque = new QHBoxLayout;
  BtnBqeDefaut = new QPushButton(QString::fromUtf8("&Bqe défaut"), page);
  BtnAjouterBqe = new QPushButton("A&jouter bqe...", page);
  BtnModifierBqe = new QPushButton("&Modifier bqe...", page);
  BtnSupprimerBqe = new QPushButton("S&uppr. bqe...", page);
  for (QPushButton* b : {BtnBqeDefaut, BtnAjouterBqe, BtnModifierBqe, BtnSupprimerBqe}) boutonsBanque->addWidget(b);
  Formulaire()->addRow(boutonsBanque);
  connect(BtnBqeDefaut, &QPushButton::clicked, this, [this] { BanqueDefaut(); });
  connect(BtnAjouterBqe, &QPushButton::clicked, this, [this] { AjouterBanque(); });
  connect(BtnModifierBqe, &QPushButton::clicked, this, [this] { ModifierBanque(); });
  connect(BtnSupprimerBqe, &QPushButton::clicked, this, [this] { SupprimerBanque(); });
  chiffresLettres(AjouterEdit("ICS", "DOS_ICS", 35));
  AjouterChoix("Mode de règlement (client) ", "TIER_REGL",
        {"Aucun", "Prélèvement", "LCR magnétique", "Chèque", "Espèce", "Traite", "Carte bancaire", "Virement", "Acompte"},
        {"R", "P", "L", "C", "E", "T", "B", "V", "A"});
  // The banks are read again when their page is opened, and the unbound controls are refreshed
  // when the first page comes back.
  connect(Onglets, &QTabWidget::currentChanged, this, [this] {
    if (Onglets->currentWidget() == OngletBanque) RemplirBanques();
    if (Onglets->currentWidget() == OngletSignaletique) ApresDeplacement();
  });
  connect(Case("DOS_MORALE"), &QCheckBox::clicked, this, [this] { Disposer(); });
  connect(Case("DOS_MAJADR"), &QCheckBox::clicked, this, [this] { Disposer(); });

  connect(BtnAjouter, &QPushButton::clicked, this, [this] { AjouterDossier(); });
  connect(BtnChercher, &QPushButton::clicked, this, [this] { Chercher(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerDossier(); });
  connect(BtnMotDePasse, &QPushButton::clicked, this, [this] { SaisirMotDePasse(); });
  // Closing with the button is an acceptance: done then saves through Fermer, and the window stays
  // open if the save is refused.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnEntete, &QPushButton::clicked, this, [this] { ModifierEntete(); });
  // The record is saved and the open dossier's context read again, so the parameters screen starts
  // from current values. The synchronisation of the commons is ended while that screen works and
  // started again afterwards.
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    if (!Valider()) return;
    if (!Contexte.CodeDossierEnCours.empty()) DataModuleBDDCommun().InitialiserDossier(Contexte.CodeDossierEnCours, false);
    if (!SurClickParametre) return;
    if (FSynchronisation) TRegleCabinet::FinirSynchronisationCommuns();
    SurClickParametre();
    if (FSynchronisation) FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
  });
}

// The table's handlers capture this window and are removed before its parts go. The grid is a
// child widget, deleted by Qt after this body has run, so it lets go of its data source here. A
// synchronisation still running is ended too.
TFormDossier::~TFormDossier() {
  if (FSynchronisation) TRegleCabinet::FinirSynchronisationCommuns();
  FChamps.Detacher();
  GrilleBanques->SetDataSource(nullptr);
  FTable->AfterScroll = nullptr;
  FTable->BeforePost = nullptr;
  FTable->OnNewRecord = nullptr;
}

// True when the record displayed is the dossier the program has open. Both firm and code are
// compared, since the code alone does not identify a row. Without an open dossier the answer is
// false.
bool TFormDossier::EstDossierOuvert() const {
  return !Contexte.CodeDossierEnCours.empty() && FTable->Active() && !FTable->IsEmpty() &&
         FTable->FieldByName("CAB_CODE").AsString() == Contexte.CodeCabinetEnCours &&
         FTable->FieldByName("DOS_CODE").AsString() == Contexte.CodeDossierEnCours;
}

// Puts the row into edit before a control that is not bound writes to it. It does nothing while
// the record is being displayed, which is how filling the controls avoids marking the record as
// changed, and nothing when the row is already being edited or inserted.
void TFormDossier::Editer() {
  if (FOuvertureFiche || !FTable->Active() || FTable->IsEmpty()) return;
  if (!EnEditionDos(*FTable)) FTable->Edit();
}

// Collects the values that live in controls without a column, for the checks made before the Post.
// A combo without a selection leaves the chart empty and the due day at its default.
TSaisieFicheDossier TFormDossier::Saisie() const {
  TSaisieFicheDossier s;
  s.PRCodeRef = ComboPlan->currentIndex() >= 0 ? ComboPlan->currentData().toString().toStdString() : std::string();
  s.IndexRegime = ComboRegime->currentIndex();
  if (ComboJourEcheance->currentIndex() >= 0 && !ComboJourEcheance->currentText().isEmpty())
    s.JourEcheanceTVA = ComboJourEcheance->currentText().toInt();
  s.Implantation = ComboImplantation->currentData().toString().toStdString();
  // Reduces a blank mask to an empty text, in both forms it can take: "//", and "/  /" once the
  // spaces around it are trimmed. A date typed in part is passed on unchanged for the rule to
  // judge.
  const auto date = [](const QLineEdit* e) {
    const std::string t = e->text().toStdString();
    return t == "//" || Trim(t) == "/  /" ? std::string() : t;
  };
  s.DebutExercice = date(EditDebutEx);
  s.FinExercice = date(EditFinEx);
  return s;
}

// Describes the record to the rules. The two dates are those it had when it was displayed, not
// those now in the edits, so the rule can compare before and after.
TContexteFicheDossier TFormDossier::ContexteFiche() const {
  TContexteFicheDossier c;
  c.DateDebExercice = FDateDebExercice;
  c.DateFinExercice = FDateFinExercice;
  c.LigneDossierOuvert = EstDossierOuvert();
  // The accounting database is looked for only when the displayed dossier is the open one; for
  // another dossier the flag keeps its default.
  if (c.LigneDossierOuvert)
    c.FichierComptaExiste = fs::exists(fs::path(Contexte.RepCompta) /
                                       NomRepertoireDossier(Contexte.CodeCabinetEnCours, Contexte.CodeDossierEnCours) / "D_COMPTA.mdb");
  c.TravailCompta = Contexte.TravailCompta;
  c.DossierOuvert = !Contexte.CodeDossierEnCours.empty();
  c.CodeCabinetEnCours = Contexte.CodeCabinetEnCours;
  // isVisibleTo ignores whether the fiscal tab is in front. With isVisible the group would count
  // as hidden each time another tab is showing.
  c.GroupeMasque = !GroupeMembre->isVisibleTo(OngletFiscal);
  return c;
}

// Stores the pending input. True means the window may go on, either because the row was written or
// because there was nothing to write; false means a refusal or an error already handled. Adding,
// searching, moving, the letterhead and the close call this first, so they start from a stored
// row.
bool TFormDossier::Valider() {
  TChampsLies::QuitterSaisie(this, true);
  // Text typed in the memo may be newer than the row, so the row is opened if needed and receives
  // it before the test below decides whether there is something to post.
  if (FObservationsModifiees) {
    Editer();
    EcrireObservations();
  }
  if (!EnEditionDos(*FTable)) return true;
  try {
    FTable->Post();
  } catch (const EAbort&) {
    return false;
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    return false;
  }
  // The list follows what was stored (a new dossier joins it), still on the row.
  const std::string code = FTable->FieldByName("DOS_CODE").AsString();
  RemplirListe();
  // RemplirListe rebuilds the list and ends on its first row. Without this search, Next would
  // start from the beginning instead of from the dossier just saved.
  FListe->Locate("DOS_CODE", {Variant(code)}, {});
  // What the store changed of the exercise or of the type, said once.
  if (FMonnaieOrg != "X") {
    if (Contexte.TravailCompta && FTable->FieldByName("PR_CODE").AsString() != FTypeDossier) {
      KelMessageDlg::Afficher("Le type de dossier a changé, il est conseillé de procéder à un contrôle de compte !", mtWarning,
                              mbOKSeul);
      FTypeDossier = FTable->FieldByName("PR_CODE").AsString();
    }
    const TDateTime debut = FTable->FieldByName("DOS_DEB_EX0").AsDateTime(), fin = FTable->FieldByName("DOS_FIN_EX0").AsDateTime();
    // Compared with the dates noted when the record was displayed. If either of them moved, the
    // analysis is offered.
    if ((debut != FDateDebExercice || fin != FDateFinExercice) &&
        KelMessageDlg::Afficher("Les dates d'exercices ont été modifiées. Souhaitez-vous effectuer une analyse ?", mtConfirmation,
                                mbYesNo) == mrYes)
      Analyser();
    FDateDebExercice = debut;
    FDateFinExercice = fin;
    // The unlocking given by ModifierDates lasts until the save.
    VerrouillerDates(true);
  }
  return true;
}

// The suite's analysis program on the dossier, the open dossier closed while it runs; a program that cannot
// start says so, the row is stored already.
void TFormDossier::Analyser() {
  const std::string code = FTable->FieldByName("DOS_CODE").AsString();
  const bool ouvert = EstDossierOuvert();
  // The display name is noted before the launch and put back after it.
  const std::string titre = QGuiApplication::applicationDisplayName().toStdString();
  if (ouvert) {
    // The synchronisation is ended but FSynchronisation stays true. It then serves as the reminder
    // that it must be started again once the dossier is reopened.
    if (FSynchronisation) TRegleCabinet::FinirSynchronisationCommuns();
    FermerDossierGeneral({}, false);
    // This wait separates closing the dossier from starting the program. It runs on the interface
    // thread, so the window does not repaint meanwhile.
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  try {
    LancerApplication(code, {});
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  }
  QGuiApplication::setApplicationDisplayName(QDos(titre));
  // The dossier is reopened even when the launch failed, because its exception was caught above;
  // the user finds the state he had.
  if (ouvert) {
    OuvrirDossierGeneral(code, AppliEnCours(), false, false, true, false, false);
    if (FSynchronisation) FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
  }
}

// With the chart "CE" selected, its rule before an add, a search, a move or the close.
bool TFormDossier::ControlerPlanCE() {
  const std::string plan = ComboPlan->currentIndex() >= 0 ? ComboPlan->currentData().toString().toStdString() : std::string();
  if (plan != "CE" || !FTable->Active() || FTable->IsEmpty()) return true;
  // The rule compares the type the record had on display with the chart now selected. Its refusal
  // may name a page, in which case the user is brought to the chart on the fiscal tab.
  const std::optional<TRefusFicheDossier> refus = TRegleFicheDossier::VerifierPlanCE(FTypeDossier, plan, ContexteFiche());
  if (!refus) return true;
  KelMessageDlg::Afficher(refus->Message, mtWarning, mbOKSeul);
  if (!refus->Page.empty()) {
    Onglets->setCurrentWidget(OngletFiscal);
    ComboPlan->setFocus();
  }
  return false;
}

// Runs a move of the list between a save and the repositioning of the record. The order matters:
// Valider rebuilds the list and returns to the current row, so the move starts from the right
// place. A refused check or save cancels the move.
bool TFormDossier::Aller(const std::function<void()>& Deplacement) {
  if (!ControlerPlanCE() || !Valider()) return false;
  Deplacement();
  Positionner(FListe->FieldByName("DOS_CODE").AsString());
  return true;
}

// Brings the record to a code taken from the list, within the current firm. The explicit refresh
// at the end covers the case where the table was on that row already and did not scroll. An empty
// list changes nothing; a code that no longer exists raises an error.
void TFormDossier::Positionner(const std::string& Code) {
  if (FListe->IsEmpty()) return;
  if (!FTable->Locate("CAB_CODE;DOS_CODE", {Variant(Contexte.CodeCabinetEnCours), Variant(Code)}, {}))
    throw EGestion(Format("Dossier non trouvé \"%s\" !", Code));
  ApresDeplacement();
}

// Rebuilds the list from the commons with the dossiers this collaborator may reach, and ends on
// the first one. A caller that needs another row has to search for it afterwards.
void TFormDossier::RemplirListe() {
  // The filter is removed first so that the rows it hides are deleted as well.
  FListe->SetFiltered(false);
  while (!FListe->IsEmpty()) {
    FListe->First();
    FListe->Delete();
  }
  const std::string col = CodeCollaborateur();
  for (auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE, DOS_RS, ADR_CODE FROM DOSSIER WHERE CAB_CODE = " +
                                                        LitteralDos(Contexte.CodeCabinetEnCours) + " ORDER BY DOS_CODE");
       !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("DOS_CODE").AsString();
    // The open dossier always; another one when the collaborator may open it and see it.
    bool admis = code == Contexte.CodeDossierEnCours;
    if (!admis) {
      // A failure while reading the rights leaves the dossier out of the list instead of stopping
      // the whole filling.
      try {
        admis = AutoriserAccesDossier(col, code) && DroitDos("TOUV", code);
      } catch (const Exception&) {
        admis = false;
      }
    }
    const std::string plateforme = Trim(q->FieldByName("ADR_CODE").AsString());
    // When a set of platform codes was obtained, a dossier whose ADR_CODE is not in it is dropped.
    // One without such a code stays, and so does the open dossier: with the set {"A1"}, "B2" goes
    // while "A1" and an empty code remain.
    if (admis && code != Contexte.CodeDossierEnCours && FCodesPlateforme && !plateforme.empty() &&
        FCodesPlateforme->count(plateforme) == 0)
      admis = false;
    if (!admis) continue;
    FListe->Append();
    FListe->FieldByName("DOS_CODE").SetAsString(code);
    FListe->FieldByName("DOS_RS").SetAsString(q->FieldByName("DOS_RS").AsString());
    FListe->FieldByName("ADR_CODE").SetAsString(q->FieldByName("ADR_CODE").AsString());
    FListe->Post();
  }
  FListe->First();
}

// In the observations-only mode the page is selected once more when the window is shown.
void TFormDossier::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (OngletObservationSeul) Onglets->setCurrentWidget(OngletObservations);
}

// Activer may close the window, which works only once exec is running. The zero timer makes it run
// from the event loop that exec starts, after the preparation here.
int TFormDossier::ShowModal() {
  Preparer();
  QTimer::singleShot(0, this, [this] { Activer(); });
  return exec();
}

// Shows the window without blocking the caller. There is no exec to wait for, so Activer is called
// directly.
void TFormDossier::Afficher() {
  Preparer();
  show();
  Activer();
}

// Loads the window for a showing: the context, the charts, the record table, the list of dossiers,
// then the rights on the buttons and the visible pages. FOuvertureFiche is held during the loading
// so that moves of the table and changes of controls are not taken for user input.
void TFormDossier::Preparer() {
  // With ContexteFixe the caller has supplied the context and it is used as it stands; otherwise
  // it is read from the running program.
  if (!ContexteFixe) {
    Contexte.CodeCabinetEnCours = CodeCabinetEnCours();
    Contexte.CodeDossierEnCours = DossierOuvert() ? CodeDossierEnCours() : std::string();
    // Payroll is the working side only when the program has payroll without accounting. With both,
    // or with neither, the window works for accounting.
    Contexte.TravailCompta = AppliEnCours().count(aCompta) > 0 || AppliEnCours().count(aPaie) == 0;
    Contexte.CabinetQuib = CabinetAvecClientQuib(Contexte.CodeCabinetEnCours);
    Contexte.CommunsSurSQL = CommunsSurSQL();
    const bool compta = AppliEnCours().count(aCompta) > 0, paie = AppliEnCours().count(aPaie) > 0;
    // A single product is named when just one of the two applications is present; both or neither
    // give Tous.
    Contexte.Produit = compta && !paie   ? TProduitPlateforme::Compta
                       : paie && !compta ? TProduitPlateforme::Paie
                                         : TProduitPlateforme::Tous;
    const TParametrageCommun& p = ParametrageCommun();
    Contexte.RepCommun = p.RepCommun;
    Contexte.RepCompta = p.RepCompta;
    Contexte.RepPaie = p.RepPaie;
  }
  FFermetureValidee = false;
  FOuvertureFiche = true;
  FBanques.Vider();
  CacheSQL.Vider();
  // Started for commons on an SQL server, and only if none is running, since the window object can
  // be shown several times. done ends it.
  if (!FSynchronisation && Contexte.CommunsSurSQL)
    FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
  ComboPlan->clear();
  for (auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PR_CODE, PR_LIB FROM PLAN_REFERENCE ORDER BY PR_CODE"); !q->Eof();
       q->Next())
    ComboPlan->addItem(QDos(q->FieldByName("PR_CODE").AsString() + " - " + q->FieldByName("PR_LIB").AsString()),
                       QDos(q->FieldByName("PR_CODE").AsString()));
  // Closing and reopening gives the window current rows when it is shown again.
  if (FTable->Active()) FTable->Close();
  FTable->Open();
  FCodesPlateforme.reset();
  if (Contexte.CabinetQuib) FCodesPlateforme = DossiersAutorisesPlateforme(Contexte.Produit, Contexte.CodeCabinetEnCours);
  RemplirListe();
  // The code requested by the caller has priority over the dossier that is open.
  const std::string cible = !DosCode.empty() ? DosCode : Contexte.CodeDossierEnCours;
  try {
    // The search is made in the filtered list, so a dossier the collaborator may not reach is
    // reported as not found, exactly like one that does not exist.
    if (!cible.empty() && !FListe->Locate("DOS_CODE", {Variant(cible)}, {}))
      throw EGestion(Format("Dossier non trouvé \"%s\" !", cible));
    if (!FListe->IsEmpty() &&
        !FTable->Locate("CAB_CODE;DOS_CODE", {Variant(Contexte.CodeCabinetEnCours), Variant(FListe->FieldByName("DOS_CODE").AsString())}, {}))
      throw EGestion(Format("Dossier non trouvé \"%s\" !", FListe->FieldByName("DOS_CODE").AsString()));
  } catch (...) {
    // Without this reset the window would go on ignoring moves and input after a failed opening.
    FOuvertureFiche = false;
    throw;
  }
  // Without the right to see the list, or with the observations alone, the user stays on the
  // dossier he was brought to.
  const bool liste = VoirListeDos() && !OngletObservationSeul;
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier, BtnAjouter, BtnChercher}) b->setEnabled(liste);
  // A nomad client base creates no dossier: they are made on the firm's own base.
  if (liste && Contexte.CabinetQuib && BaseClientNomadePlateforme()) BtnAjouter->setEnabled(false);
  // The password is set while no dossier is open.
  BtnMotDePasse->setEnabled(Contexte.CodeDossierEnCours.empty());
  const bool compta = Contexte.TravailCompta;
  // The same control shows the blocking state of accounting or of payroll, depending on the side
  // the window works for.
  Choix("DOS_BLOQUE")->Lien.SetDataField(compta ? "DOS_BLOQUE" : "DOS_BLOQUE_PAIE");
  LabelApplication->setText(compta ? "KEL Compta" : "Paylora");
  Edit("DOS_ICS")->setEnabled(compta);
  Edit("DOS_DISTRI_ETRANGER")->setVisible(!compta);
  ComboImplantation->setVisible(!compta);
  BitBtnParametre->setVisible(static_cast<bool>(SurClickParametre) && !OngletObservationSeul &&
                              DroitDos(compta ? "CPAR" : "PPAR", Contexte.CodeDossierEnCours));
  // Observations alone: that page and its own close button.
  for (QWidget* o : {OngletSignaletique, OngletFiscal, OngletDivers, OngletBanque})
    Onglets->setTabVisible(Onglets->indexOf(o), !OngletObservationSeul);
  PanelHaut->setVisible(!OngletObservationSeul);
  BtnFermerObservations->setVisible(OngletObservationSeul);
  Onglets->setCurrentWidget(OngletObservationSeul ? OngletObservations : OngletSignaletique);
  // Done before the record is displayed, so the memo is filled with the adapted text.
  AdapterObservationsAuTheme();
  // The flag has to be lowered first, because ApresDeplacement returns at once while it is set.
  FOuvertureFiche = false;
  ApresDeplacement();
  RemplirBanques();
  // The design width of 636 follows the screen's pixel ratio, with 0.5 added for rounding: a ratio
  // of 1.25 gives 795.
  resize(static_cast<int>(636 * (screen() ? screen()->devicePixelRatio() : 1.0) + 0.5), height());
}

// What happens once the window is on screen: a new dossier when the caller asked for one or when
// the firm has none. With a requested addition that is given up, the window stays open on the
// existing dossiers.
void TFormDossier::Activer() {
  if (CreerDossierAuto && BtnAjouter->isEnabled()) {
    AjouterDossier();
    if (FTable->State() == dsInsert) {
      setMinimumHeight(765);
      resize(width(), 765);
    }
  } else if (!OngletObservationSeul && FListe->IsEmpty() && BtnAjouter->isEnabled()) {
    // A firm without dossier starts with its first one; giving it up closes the window.
    AjouterDossier();
    if (FTable->State() != dsInsert) done(QDialog::Rejected);
  }
  // The request holds for one showing.
  CreerDossierAuto = false;
}

// Displays the current record in the controls that have no column of their own and notes its
// initial values. The guard at the top prevents it from calling itself through the signals and
// scrolls it causes.
void TFormDossier::ApresDeplacement() {
  if (!FTable->Active() || FTable->IsEmpty() || FOuvertureFiche) return;
  FOuvertureFiche = true;
  const std::string cab = FTable->FieldByName("CAB_CODE").AsString(), code = FTable->FieldByName("DOS_CODE").AsString();
  MAJTitre(Contexte.CodeCabinetEnCours + ":" + code + " " +
           NomDossierCode(Contexte.CodeCabinetEnCours, code.empty() ? Contexte.CodeDossierEnCours : code));
  // These values describe the record as it was found. Valider compares type and dates with them to
  // decide on its warnings, and Fermer compares the bookkeeping flag.
  FTypeDossier = FTable->FieldByName("PR_CODE").AsString();
  FDateDebExercice = FTable->FieldByName("DOS_DEB_EX0").IsNull() ? 0 : FTable->FieldByName("DOS_DEB_EX0").AsDateTime();
  FDateFinExercice = FTable->FieldByName("DOS_FIN_EX0").IsNull() ? 0 : FTable->FieldByName("DOS_FIN_EX0").AsDateTime();
  FValDosTenuEntre = FTable->FieldByName("DOS_TENUE").AsBoolean();
  EditDebutEx->setText(QDos(TexteDateDos(FTable->FieldByName("DOS_DEB_EX0"))));
  EditFinEx->setText(QDos(TexteDateDos(FTable->FieldByName("DOS_FIN_EX0"))));
  // The dates are typed freely while the dossier has no data yet.
  const std::string applis = FTable->FieldByName("DOS_APPLI").AsString();
  // The accounting folder is preferred when the dossier is used by both applications: "CP" looks
  // in RepCompta, "P" in RepPaie.
  const std::string racine = applis.find('C') != std::string::npos ? Contexte.RepCompta
                             : applis.find('P') != std::string::npos ? Contexte.RepPaie
                                                                      : std::string();
  const bool libres = applis.empty() || !fs::exists(fs::path(racine) / NomRepertoireDossier(cab, code));
  const std::string monnaie = FTable->FieldByName("DOS_MON_EX0").AsString();
  // "X" stands for a dossier whose dates are free. Otherwise it is the first letter of the stored
  // currency, with "E" when the column is empty.
  FMonnaieOrg = libres ? "X" : monnaie.empty() ? "E" : monnaie.substr(0, 1);
  VerrouillerDates(!libres);
  LabelPays->setText(QDos(LibellePaysEDI(FTable->FieldByName("DOS_PAYS").AsString())));
  // Each publication flag counts only if the dossier uses the matching application.
  LabelWeb->setVisible((applis.find('C') != std::string::npos && FTable->FieldByName("DOS_PUBLI_WEB").AsBoolean()) ||
                       (applis.find('P') != std::string::npos && FTable->FieldByName("DOS_PUBLI_WEB_PAIE").AsBoolean()));
  const std::array<std::string, 20> sel = TRegleFicheDossier::LireCodesSelectifs(FTable->FieldByName("DOS_CODE_SEL").AsString());
  for (size_t i = 0; i < sel.size(); ++i) EditsCodesSel[i]->setText(QDos(sel[i]));
  const std::string plan = FTable->FieldByName("PR_CODE").AsString();
  // The combo is moved when the row's chart differs from the one last shown or when nothing is
  // selected. A chart missing from the reference list leaves it without a selection.
  if (plan != FPRCodeRef || ComboPlan->currentIndex() < 0) {
    ComboPlan->setCurrentIndex(ComboPlan->findData(QDos(plan)));
    FPRCodeRef = plan;
  }
  // A row being inserted shows the default regime for new dossiers, whatever its column holds.
  ComboRegime->setCurrentIndex(FTable->State() == dsInsert ? IndexRegimeNouveauDossier
                                                           : IndexRegimeTVA(FTable->FieldByName("DOS_REG").AsString()));
  const TField& jour = FTable->FieldByName("DOS_JOUR_ECHEANCE_TVA");
  ComboJourEcheance->setCurrentIndex(jour.IsNull() ? -1 : ComboJourEcheance->findText(QString::number(jour.AsInteger())));
  // findData answers -1 for an unknown code; the maximum turns that into the first entry, "Non
  // concerné".
  ComboImplantation->setCurrentIndex(std::max(0, ComboImplantation->findData(QDos(FTable->FieldByName("DOS_IMPLANTATION").AsString()))));
  AfficherObservations();
  AfficherStatut();
  // The answer comes from a cache that Preparer empties, and the question is asked only for
  // commons on an SQL server.
  LabelMariaDB->setVisible(Contexte.CommunsSurSQL && !code.empty() && CacheSQL.Existe(cab, code));
  // Lowered before the layout methods and not after them: DisposerFiscal corrects columns of the
  // row and refuses to do so while the flag is set. As a result, displaying a record whose values
  // contradict its chart can put it into edit.
  FOuvertureFiche = false;
  Disposer();
  DisposerFiscal();
  AfficherGroupeAU();
  AfficherBoutons();
  if (Onglets->currentWidget() == OngletBanque) RemplirBanques();
}

// "M" shows the choice of the single taxable person and the exit box, "A" shows that person's own
// identity, and "N" hides both. The bound edits are refreshed at the end because the rule applied
// on a change of type may have altered their columns.
void TFormDossier::AfficherGroupeAU() {
  const std::string type = FTable->FieldByName("DOS_TYPE_AU").AsString();
  PanelMembreAU->setVisible(type == "M");
  PanelAssujetti->setVisible(type == "A");
  Case("DOS_SORTIE_AU")->setVisible(type == "M");
  LabelRegimeAU->setText(QDos("EM - " + RegimesTVA()[IndexRegimeNouveauDossier].Libelle));
  // The single taxable person's legal form.
  const std::string statut = Trim(FTable->FieldByName("DOS_STA_AU").AsString());
  LabelStatutAU->setText(QDos(statut.empty() ? std::string() : LibelleStatut(statut)));
  for (const char* c : {"DOS_SIREN_AU", "DOS_CEE_AU", "DOS_AU"}) Edit(c)->Afficher();
}

// The letterhead and the parameters need the displayed dossier to be the open one.
void TFormDossier::AfficherBoutons() {
  const bool ouvert = EstDossierOuvert();
  BtnEntete->setEnabled(ouvert && !OngletObservationSeul);
  BitBtnParametre->setEnabled(ouvert && !OngletObservationSeul);
  // The parameters button has just been enabled or disabled for the open dossier, and its state is
  // reused here: while it is active, deletion is not offered. The two statements must keep this
  // order.
  BtnSupprimer->setEnabled(VoirListeDos() && !BitBtnParametre->isEnabled() && !OngletObservationSeul &&
                           DroitDos("TDSU", Contexte.CodeDossierEnCours));
  const bool banques = DroitDos("TDBQ", Contexte.CodeDossierEnCours);
  for (QPushButton* b : {BtnAjouterBqe, BtnModifierBqe, BtnSupprimerBqe}) b->setEnabled(banques);
}

// The identity of a dossier the client platform manages is locked; the address stays open when the dossier
// keeps its own.
void TFormDossier::Disposer() {
  if (!FTable->Active() || FTable->IsEmpty()) return;
  Edit("ADR_CODE")->setVisible(Contexte.CabinetQuib);
  Case("DOS_MAJADR")->setVisible(Contexte.CabinetQuib);
  const bool morale = FTable->FieldByName("DOS_MORALE").AsBoolean();
  GroupeNom->setTitle(morale ? "Raison sociale" : "Nom");
  // The captions belong to the form layout and not to the edits, so they are looked up through it.
  // A legal person shows "Raison sociale" and no first name.
  if (auto* f = qobject_cast<QFormLayout*>(GroupeNom->layout())) {
    if (QWidget* l = f->labelForField(Edit("DOS_RS"))) static_cast<QLabel*>(l)->setText(morale ? "Raison sociale" : "Nom");
    if (QWidget* l = f->labelForField(Edit("DOS_PRENOM"))) l->setVisible(!morale);
  }
  Edit("DOS_PRENOM")->setVisible(!morale);
  // The identity can be edited when the firm is not managed on the platform or when this dossier
  // has no code there.
  const bool modifiable = !Contexte.CabinetQuib || Trim(FTable->FieldByName("ADR_CODE").AsString()).empty();
  PanelPraxova->setVisible(!modifiable);
  for (QWidget* w : std::initializer_list<QWidget*>{
           Edit("ADR_CODE"), GroupeNom, Edit("DOS_TEL"), Edit("DOS_TEL2"), Edit("DOS_FAX"), Edit("DOS_ADR_EMAIL"), EditDebutEx,
           EditFinEx, BtnModifierDates, Edit("DOS_SIREN"), Edit("DOS_NIC"), Edit("DOS_NAF"), Choix("DOS_IMP"),
           Choix("DOS_REG_FISC"), GroupeMembre, ComboPlan, Edit("DOS_PROFESSION"), Edit("CPT_CODE"), Edit("DOS_DAT_SORTIE"),
           Choix("TIER_REGL"), GroupeAU, BtnStatut})
    w->setEnabled(modifiable);
  // DOS_MAJADR keeps the address apart from the platform's, so it opens the address fields even
  // when the identity is locked.
  const bool adresse = modifiable || FTable->FieldByName("DOS_MAJADR").AsBoolean();
  for (const char* c : {"DOS_NUM_VOIE", "DOS_NAT_VOIE", "DOS_HAMEAU", "DOS_CPLT", "DOS_POSTAL", "DOS_BUREAU", "DOS_INSEE"})
    Edit(c)->setEnabled(adresse);
  BtnPays->setEnabled(adresse);
  LabelPays->setEnabled(adresse);
  // This box stays usable on a locked record, otherwise the address could not be released.
  Case("DOS_MAJADR")->setEnabled(true);
}

// Shows, hides and corrects the fiscal fields according to the chart, the taxation and the tax
// regime. DispositionFiscale takes the decisions and this method applies them; it must be called
// again whenever one of the three changes.
void TFormDossier::DisposerFiscal() {
  if (!FTable->Active() || FTable->IsEmpty()) return;
  const std::string plan = ComboPlan->currentIndex() >= 0 ? ComboPlan->currentData().toString().toStdString() : std::string();
  const TDispositionFiscale d = DispositionFiscale(plan, FTable->FieldByName("DOS_IMP").AsString(),
                                                   FTable->FieldByName("DOS_REG_FISC").AsString(), Contexte.TravailCompta);
  GroupeMembre->setVisible(d.GroupeVisible);
  Choix("DOS_GRP_TYPE")->setVisible(d.TypeGroupeVisible);
  Case("DOS_GRP_NON_INTEGRE_FISC")->setVisible(d.NonIntegreVisible);
  Case("DOS_GRP_NON_INTEGRE_FISC")->setEnabled(d.NonIntegreActif);
  Case("DOS_GRP_SORTIE")->setVisible(d.SortieGroupeVisible);
  // When the situation imposes the flag, the row itself is corrected and not just the box. The
  // test on the current value avoids opening the row for nothing.
  if (d.NonIntegreForce && !FTable->FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean() && !FOuvertureFiche) {
    Editer();
    FTable->FieldByName("DOS_GRP_NON_INTEGRE_FISC").SetAsBoolean(true);
  }
  Case("DOS_GRP_NON_INTEGRE_FISC")->Afficher();
  // The button is found by its text, which must therefore remain the caption given to AjouterChoix
  // in the constructor.
  for (QRadioButton* r : Choix("DOS_IMP")->findChildren<QRadioButton*>())
    if (r->text() == QString::fromUtf8("Société")) r->setVisible(d.SocieteOfferte);
  Choix("DOS_IMP")->setVisible(d.ImpositionVisible);
  Choix("DOS_REG_FISC")->setVisible(d.RegimeFiscalVisible && !d.ChoixRegimeFiscal.empty());
  Case("DOS_ETRANGER")->setVisible(d.SuccursaleVisible);
  Case("DOS_IMPOSITION_FR")->setVisible(d.SuccursaleVisible);
  Case("DOS_DECL_2258")->setVisible(d.Decl2258Visible);
  if (!d.Decl2258Garde && FTable->FieldByName("DOS_DECL_2258").AsBoolean() && !FOuvertureFiche) {
    // setChecked does not emit clicked, so the handler does not run by itself and Declarer2258 is
    // called explicitly to clear the column.
    Case("DOS_DECL_2258")->setChecked(false);
    Declarer2258(false);
  }
}

// Sets the declaration in the row and, for the open dossier, also has it recorded through the rule
// straight away, without waiting for the save. A failure there is shown but leaves the box and the
// row as chosen. Nothing happens when the window works for payroll.
void TFormDossier::Declarer2258(bool Coche) {
  if (FOuvertureFiche || !Contexte.TravailCompta) return;
  Editer();
  FTable->FieldByName("DOS_DECL_2258").SetAsBoolean(Coche);
  Case("DOS_DECL_2258")->Afficher();
  if (!EstDossierOuvert()) return;
  try {
    TRegleFicheDossier::EnregistrerDeclaration2258(*FTable, Coche, Contexte.CodeCabinetEnCours);
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
  }
}

// Read-only rather than disabled: the dates can still be focused and copied.
void TFormDossier::VerrouillerDates(bool Verrouiller) {
  EditDebutEx->setReadOnly(Verrouiller);
  EditFinEx->setReadOnly(Verrouiller);
}

// Unlocks the exercise dates after two refusals: a dossier published on the web, and one that has
// an accounting database without being the open dossier. In the second case the user is asked to
// open it first.
void TFormDossier::ModifierDates() {
  if (FTable->FieldByName("DOS_PUBLI_WEB").AsBoolean()) {
    KelMessageDlg::Afficher("Opération impossible sur un dossier activé sur i-Volta !", mtWarning, mbOKSeul);
    return;
  }
  const std::string cab = FTable->FieldByName("CAB_CODE").AsString(), code = FTable->FieldByName("DOS_CODE").AsString();
  if (!EstDossierOuvert() && fs::exists(fs::path(Contexte.RepCompta) / NomRepertoireDossier(cab, code) / "D_COMPTA.mdb")) {
    KelMessageDlg::Afficher(
        "La comptabilité est active sur ce dossier, veuillez ouvrir le dossier pour effectuer cette opération", mtWarning, mbOKSeul);
    return;
  }
  VerrouillerDates(false);
  EditDebutEx->setFocus();
  EditDebutEx->selectAll();
}

// A chooser over the rows of a query; the chosen code goes to the row's column (in edit). Vide: the warning
// when there is nothing to choose.
bool TFormDossier::Choisir(const std::string& Requete, const char* Champ, const char* Titre, const char* Vide,
                           const char* Colonne, const TTitresColonnes& Titres) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", Requete);
  // Without a warning text an empty result still opens the chooser. With one, the message replaces
  // it and nothing is changed.
  if (q->IsEmpty() && Vide != nullptr) {
    KelMessageDlg::Afficher(Vide, mtWarning, mbOKSeul);
    return false;
  }
  TDataSource source;
  source.SetDataSet(q.get());
  // Places the chooser on the code the row already holds, if the query returned it.
  q->Locate(Champ, {Variant(FTable->FieldByName(Colonne).AsString())}, {});
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.NomChamp = Titres.empty() ? std::string(Champ) : Titres.front().second;
  choix.ChampRech = Champ;
  choix.TitresColonnes = Titres;
  choix.Titre = Titre;
  // Giving up leaves the row untouched; it is put into edit only after a choice was confirmed.
  if (!choix.Executer()) return false;
  Editer();
  FTable->FieldByName(Colonne).SetAsString(q->FieldByName(Champ).AsString());
  // Not every target column has a bound edit. For one without, such as STA_CODE, the caller
  // refreshes its own label.
  if (auto it = FChamps.Edits.find(Colonne); it != FChamps.Edits.end()) it->second->Afficher();
  return true;
}

// A code absent from the table gives an empty label instead of keeping that of the previous
// record.
void TFormDossier::AfficherStatut() {
  std::string libelle;
  if (auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT STA_LIB FROM STATUT WHERE STA_CODE = " +
                                                       LitteralDos(FTable->FieldByName("STA_CODE").AsString()));
      !q->Eof())
    libelle = q->FieldByName("STA_LIB").AsString();
  LabelStatut->setText(QDos(libelle));
}

// The single-character edits are packed together into one column, so a change in one of them
// writes the whole set.
void TFormDossier::EcrireCodesSelectifs() {
  std::array<std::string, 20> codes;
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = EditsCodesSel[i]->text().toStdString();
  Editer();
  FTable->FieldByName("DOS_CODE_SEL").SetAsString(TRegleFicheDossier::EcrireCodesSelectifs(codes));
}

void TFormDossier::AfficherObservations() {
  std::string texte = FTable->FieldByName("DOS_OBS").AsString();
  while (!texte.empty() && texte.back() == '\0') texte.pop_back();
  // Loading the text emits textChanged; unblocked, it would pass through ObservationsChangees like
  // typed text.
  const QSignalBlocker bloc(MemoObservations);
  // The column holds either RTF or plain text, told apart by its first characters. RTF that cannot
  // be read is shown as it is stored, so its content is not lost from view.
  if (texte.rfind("{\\rtf", 0) == 0) {
    try {
      ChargerTexteRTFQt(*MemoObservations->document(), texte);
    } catch (const Exception&) {
      MemoObservations->setPlainText(QDos(texte));
    }
  } else {
    MemoObservations->setPlainText(QDos(texte));
  }
  FObservationsModifiees = false;
  // Judged on the text without its formatting, so RTF that holds nothing but blank paragraphs does
  // not put the tab in bold.
  MarquerObservations(!Trim(RTFEnTexte(texte)).empty());
}

void TFormDossier::MarquerObservations(bool Gras) {
  const int index = Gras ? Onglets->indexOf(OngletObservations) : -1;
  // Called at each keystroke in the memo, so it stops here unless the tab really changes between
  // bold and normal.
  if (FBarreOnglets->IndexGras == index) return;
  FBarreOnglets->IndexGras = index;
  // The tab's width follows its font: the tab widget lays its bar out again on a caption set.
  const int observations = Onglets->indexOf(OngletObservations);
  Onglets->setTabText(observations, Onglets->tabText(observations));
  FBarreOnglets->update();
}

bool TFormDossier::ObservationsEnGras() const { return FBarreOnglets->IndexGras == Onglets->indexOf(OngletObservations); }

// Text written for one theme stays readable in the other; the adapted text is stored at once, without the
// record's checks, which have nothing to say of a colour.
void TFormDossier::AdapterObservationsAuTheme() {
  // Only a row at rest may be adapted: Edit and Post here would otherwise store input the user has
  // not confirmed.
  if (!FTable->Active() || FTable->IsEmpty() || FTable->State() != dsBrowse) return;
  std::string texte = FTable->FieldByName("DOS_OBS").AsString();
  while (!texte.empty() && texte.back() == '\0') texte.pop_back();
  const std::optional<std::string> adapte = AdapterObservationsTheme(texte, DataModuleTheme().EstThemeSombre());
  if (!adapte) return;
  // The check handler is set aside for this one Post and put back on both ways out. A moved-from
  // std::function has no guaranteed content, hence the explicit null.
  auto avantPost = std::move(FTable->BeforePost);
  FTable->BeforePost = nullptr;
  try {
    FTable->Edit();
    FTable->FieldByName("DOS_OBS").SetAsString(*adapte);
    FTable->Post();
  } catch (...) {
    // Cancels the edit left open by a failed Post, so the theme's change does not remain pending
    // in the row.
    if (FTable->State() != dsBrowse) FTable->Cancel();
    FTable->BeforePost = std::move(avantPost);
    throw;
  }
  FTable->BeforePost = std::move(avantPost);
}

// A change that leaves more than the limit is cut back to it, the caret at its end.
void TFormDossier::ObservationsChangees() {
  if (FOuvertureFiche) return;
  std::string texte = MemoObservations->toPlainText().toStdString();
  // The limit applies to the plain text and not to the longer RTF that is stored. When it is
  // exceeded, texte comes back shortened and serves to find where to cut the document.
  if (TRegleFicheDossier::LimiterObservations(texte)) {
    KelMessageDlg::Afficher(TRegleFicheDossier::MessageObservationsLimite, mtWarning, mbOKSeul);
    // Removing the excess emits textChanged again, which would bring the code back here.
    const QSignalBlocker bloc(MemoObservations);
    QTextCursor c(MemoObservations->document());
    // The position is counted in the units of QString, not in UTF-8 bytes: "été" takes 5 bytes but
    // 3 positions. Cutting in the document, rather than resetting its text, keeps the formatting
    // of what remains.
    c.setPosition(static_cast<int>(QString::fromStdString(texte).size()));
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    MemoObservations->moveCursor(QTextCursor::End);
  }
  // The text is not copied to the row at this point. The flag records that EcrireObservations has
  // it to do before the Post.
  FObservationsModifiees = true;
  MarquerObservations(!Trim(texte).empty());
  Editer();
}

// Moves the memo's text into the row if it changed and the row is open for writing. Several paths
// call it, and clearing the flag makes the later calls do nothing. An empty memo is stored as an
// empty text, not as RTF without content.
void TFormDossier::EcrireObservations() {
  if (!FObservationsModifiees || !EnEditionDos(*FTable)) return;
  FObservationsModifiees = false;
  const std::string rtf = MemoObservations->toPlainText().isEmpty() ? std::string() : TexteRTFDeQt(*MemoObservations->document());
  FTable->FieldByName("DOS_OBS").SetAsString(rtf);
}

// The country's label is not bound to the column, so the row and the label are both set from the
// chosen line.
void TFormDossier::ChoisirPays() {
  if (!ChoisirPaysEDI(*FPays, FSourcePays)) return;
  Editer();
  FTable->FieldByName("DOS_PAYS").SetAsString(FPays->FieldByName("EDI_CODE").AsString());
  LabelPays->setText(QDos(FPays->FieldByName("EDI_LIB").AsString()));
}

void TFormDossier::VerifierTVA() {
  TChampsLies::QuitterSaisie(this, true);
  const TResultatVIES r =
      kel::VerifierNumeroTVA(Trim(FTable->FieldByName("DOS_CEE").AsString()), Trim(FTable->FieldByName("DOS_SIREN").AsString()));
  KelMessageDlg::Afficher(r.Message, r.Type, mbOKSeul);
  // The result names the field at fault; when the name matches none of the edits the focus stays
  // where it is.
  if (auto it = FChamps.Edits.find(r.Controle); it != FChamps.Edits.end()) it->second->setFocus();
}

// Adds a dossier once the current one is stored. The new row is left in insertion for the user to
// complete; a later save or the deletion button decides what becomes of it.
void TFormDossier::AjouterDossier() {
  if (!ControlerPlanCE() || !Valider()) return;
  // Inserting scrolls the table, and the refresh for an existing record must not run on a row that
  // is still being created.
  FOuvertureFiche = true;
  const bool ajoute = Ajouter(FTable.get(), Edit("DOS_CODE"), "Code", false, "", false);
  FOuvertureFiche = false;
  // Giving up returns to the dossier selected in the list.
  if (!ajoute) {
    Positionner(FListe->FieldByName("DOS_CODE").AsString());
    return;
  }
  const std::string code = FTable->FieldByName("DOS_CODE").AsString();
  // In a firm managed on the platform a code may exist only once across the firms, so this query
  // has no condition on CAB_CODE. The insertion is cancelled when the code is found.
  if (Contexte.CabinetQuib) {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE FROM DOSSIER WHERE DOS_CODE = " + LitteralDos(code));
    if (!q->Eof()) {
      FTable->Cancel();
      KelMessageDlg::Afficher(Format("Dossier déjà présent sur le cabinet \"%s\" !", q->FieldByName("CAB_CODE").AsString()),
                              mtWarning, mbOKSeul);
      return;
    }
  }
  setWindowTitle(QDos("Dossier - " + Contexte.CodeCabinetEnCours + ":"));
  // The unbound controls still show the previous dossier and are cleared by hand. The flag
  // prevents that clearing from counting as input.
  FOuvertureFiche = true;
  ComboRegime->setCurrentIndex(IndexRegimeNouveauDossier);
  EditDebutEx->clear();
  EditFinEx->clear();
  VerrouillerDates(false);
  for (QLineEdit* e : EditsCodesSel) e->clear();
  AfficherObservations();
  FOuvertureFiche = false;
  // No former dates and the mark "X": the first save then gives neither the warning on the type
  // nor the offer of an analysis.
  FDateDebExercice = FDateFinExercice = 0;
  FMonnaieOrg = "X";
  Disposer();
  DisposerFiscal();
}

// The letterhead of the letters the application prints, edited with its dynamic fields.
void TFormDossier::ModifierEntete() {
  // The letterhead is read from and written to the base by its own statements, outside the
  // record's table, so the row has to be stored first for them to find it.
  if (!Valider()) return;
  const std::string clause = " WHERE CAB_CODE = " + LitteralDos(FTable->FieldByName("CAB_CODE").AsString()) +
                             " AND DOS_CODE = " + LitteralDos(FTable->FieldByName("DOS_CODE").AsString());
  std::string texte;
  if (auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_ENTETE FROM DOSSIER" + clause); !q->Eof())
    texte = q->FieldByName("DOS_ENTETE").AsString();
  while (!texte.empty() && texte.back() == '\0') texte.pop_back();
  // A dossier without letterhead starts from the default model, which needs this RTF header in
  // front of it to form a document.
  if (texte.empty())
    texte = std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Arial;}}") + ModeleEntete;
  TFormEditeurRTFEtendu editeur(this);
  editeur.setObjectName("FormEnteteDossier");
  editeur.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  editeur.setWindowTitle(QString::fromUtf8("Entête"));
  editeur.AjouterOutil(new TOutilSelectionChampDyna);
  editeur.SetTexteRTF(texte);
  editeur.exec();
  // Nothing is written when the text was not modified or when the editor does not report valid
  // RTF.
  if (!editeur.TexteRTFCorrecte || !editeur.DocModifie) return;
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_ENTETE = " + LitteralDos(editeur.TexteRTF()) + clause);
}

// The chooser moves the same list as the navigation buttons, so it offers only the dossiers that
// RemplirListe admitted; the record then follows the list.
void TFormDossier::Chercher() {
  if (!ControlerPlanCE() || !Valider()) return;
  TChoixEnreg choix;
  choix.DataSource = &FSourceListe;
  choix.NomChamp = "DOS_CODE";
  choix.Titre = "Sélection";
  if (choix.Executer()) Positionner(FListe->FieldByName("DOS_CODE").AsString());
}

void TFormDossier::SupprimerDossier() {
  // A row being inserted is not in the base yet. Deleting it comes down to cancelling the
  // addition, after a question, and the window closes if the firm has no other dossier.
  if (FTable->State() == dsInsert) {
    if (KelMessageDlg::Afficher("Annuler l'ajout de la fiche dossier ?", mtInformation, mbYesNo) != mrYes) return;
    FTable->Cancel();
    if (FListe->IsEmpty()) done(QDialog::Rejected);
    else Positionner(FListe->FieldByName("DOS_CODE").AsString());
    return;
  }
  if (!Valider()) return;
  const std::string cab = FTable->FieldByName("CAB_CODE").AsString(), code = FTable->FieldByName("DOS_CODE").AsString();
  const TIssueSuppressionDossier issue =
      TFormSuppressionDossier::SupprimerDossier(cab, code, FTable->FieldByName("DOS_DOSSIER_REF").AsBoolean());
  // The other outcomes leave the window as it is. After these two, the table, the platform codes
  // and the list are read again.
  if (issue != TIssueSuppressionDossier::Supprimee && issue != TIssueSuppressionDossier::ReferenceDeclinee) return;
  FTable->Close();
  FTable->Open();
  FCodesPlateforme.reset();
  if (Contexte.CabinetQuib) FCodesPlateforme = DossiersAutorisesPlateforme(Contexte.Produit, Contexte.CodeCabinetEnCours);
  RemplirListe();
  if (FListe->IsEmpty()) {
    // Closes as rejected, which avoids the checks of Fermer: there is no record left to check.
    done(QDialog::Rejected);
    return;
  }
  Positionner(FListe->FieldByName("DOS_CODE").AsString());
}

void TFormDossier::SaisirMotDePasse() {
  const std::string cab = FTable->FieldByName("CAB_CODE").AsString(), code = FTable->FieldByName("DOS_CODE").AsString();
  // Three answers are possible: no value lets the entry go on, an empty text stops it silently,
  // and a text stops it with that message.
  if (const std::optional<std::string> refus = TRegleMotDePasseDossier::VerifierAvantSaisie(cab, code)) {
    if (!refus->empty()) KelMessageDlg::Afficher(*refus, mtWarning, mbOKSeul);
    return;
  }
  // Stored before the dialog, since Appliquer then works on the row itself.
  if (!Valider()) return;
  TFormSaisieMDPDossier dialogue(this);
  dialogue.DosCode = code;
  if (dialogue.ShowModal() != QDialog::Accepted) return;
  // Returns the databases that could not take the new password; an empty list means success.
  const std::vector<std::string> echecs = TRegleMotDePasseDossier::Appliquer(*FTable, dialogue.NouveauMDP());
  if (echecs.empty()) return;
  // Said, since the dossier and all its bases keep their former password.
  std::string liste;
  for (const std::string& f : echecs) liste += "\r\n" + f;
  KelMessageDlg::Afficher("Le mot de passe du dossier n'a pas été modifié : il n'a pas pu être reporté dans les bases suivantes :" + liste,
                          mtWarning, mbOKSeul);
}

// ---- Banks --------------------------------------------------------------------------------------------------

void TFormDossier::RemplirBanques() {
  if (!FTable->Active() || FTable->IsEmpty() || FTable->State() == dsInsert) return;
  FBanques.Remplir(*FTable);
}

// Reached from the button and from the space bar in the grid; it does nothing when the dossier has
// no bank.
void TFormDossier::BanqueDefaut() {
  if (FBanques.Table().IsEmpty()) return;
  FBanques.BasculerDefaut(*FTable);
}

void TFormDossier::AjouterBanque() {
  // The bank is attached to the dossier by its codes, so a new or modified dossier is stored
  // first.
  if (!Valider()) return;
  // The synchronisation is ended while the dialog works on the commons. FSynchronisation keeps its
  // value meanwhile, and the last line uses it to start again only what was running.
  if (FSynchronisation) TRegleCabinet::FinirSynchronisationCommuns();
  TFormGestionBanque f(this);
  f.TypeAppel = taAjouterBqe;
  f.DosCode = FTable->FieldByName("DOS_CODE").AsString();
  f.CabCode = FTable->FieldByName("CAB_CODE").AsString();
  // The new bank is handed to the displayed set with its details, without reading the dossier's
  // banks again.
  if (f.ShowModal() == QDialog::Accepted)
    FBanques.Ajoutee(*FTable, {f.BqeCode, f.BqeLib, f.BqeEtab, f.BqeGuichet, f.BqeCptBanc});
  if (FSynchronisation) FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
}

void TFormDossier::ModifierBanque() {
  if (FBanques.Table().IsEmpty()) {
    KelMessageDlg::Afficher("Aucune banque à modifier !", mtWarning, mbOKSeul);
    return;
  }
  if (FSynchronisation) TRegleCabinet::FinirSynchronisationCommuns();
  TFormGestionBanque f(this);
  f.TypeAppel = taModifierBqe;
  // The dialog is told which bank to open by the code of the grid's current row; the code and the
  // new details are used again to update that row.
  f.BqeCode = FBanques.Table().FieldByName("BQE_CODE").AsInteger();
  f.DosCode = FTable->FieldByName("DOS_CODE").AsString();
  f.CabCode = FTable->FieldByName("CAB_CODE").AsString();
  if (f.ShowModal() == QDialog::Accepted) FBanques.Modifiee({f.BqeCode, f.BqeLib, f.BqeEtab, f.BqeGuichet, f.BqeCptBanc});
  if (FSynchronisation) FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
}

void TFormDossier::SupprimerBanque() {
  if (FBanques.Table().IsEmpty()) {
    KelMessageDlg::Afficher("Aucune banque à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  if (FSynchronisation) TRegleCabinet::FinirSynchronisationCommuns();
  try {
    // The rules ask their questions through this callback, which keeps message boxes out of them;
    // anything but a yes is a no.
    FBanques.Supprimer(*FTable, [](const std::string& Question) {
      return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
    });
  } catch (...) {
    if (FSynchronisation) FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
    throw;
  }
  if (FSynchronisation) FSynchronisation = TRegleCabinet::DebuterSynchronisationCommuns(Contexte.RepCommun);
}

// ---- Keys, fields left, closing -----------------------------------------------------------------------------

void TFormDossier::KeyDown(QKeyEvent* Event) {
  // The hidden-options key with Ctrl opens the dates of the open dossier and a platform-managed identity.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F1 + (ToucheParametresCaches() - 112)) {
    if (!Contexte.CodeDossierEnCours.empty()) VerrouillerDates(false);
    // The firm is passed off as unmanaged for the time of one call, so that Disposer unlocks the
    // identity. The real value is then restored and the platform code shown again, since Disposer
    // has hidden it. The unlocking lasts until the layout is next computed.
    const bool garder = Contexte.CabinetQuib;
    Contexte.CabinetQuib = false;
    Disposer();
    Contexte.CabinetQuib = garder;
    Edit("ADR_CODE")->setVisible(garder);
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

bool TFormDossier::eventFilter(QObject* Objet, QEvent* Event) {
  // The label of the country works as a field: Backspace or the full stop clears it and stores the
  // record at once.
  if (Objet == LabelPays && Event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    if (touche == Qt::Key_Backspace || touche == Qt::Key_Period) {
      Editer();
      FTable->FieldByName("DOS_PAYS").SetAsString("");
      LabelPays->clear();
      Valider();
    }
    return true;
  }
  // The space bar in the grid sets or removes the default bank, and the event is consumed so that
  // the grid does not act on it too.
  if (Objet == GrilleBanques && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    BanqueDefaut();
    return true;
  }
  if (Event->type() == QEvent::FocusOut && FTable->Active() && !FTable->IsEmpty()) {
    if (Objet == Edit("DOS_ADR_EMAIL")) {
      // The result is not used: a doubtful address does not hold the user in the field.
      VerifierEmailValide(Edit("DOS_ADR_EMAIL")->text().toStdString(), true);
    } else if (Objet == Edit("DOS_ADR_EMAIL_PAIE")) {
      const std::string adresses = Edit("DOS_ADR_EMAIL_PAIE")->text().toStdString();
      // The field accepts several addresses separated by semicolons. For "A;B" the first turn
      // reads positions 0 to 1, the second 2 to 3, and the next start, 4, is past the length of 3.
      // Empty pieces are skipped and the check stops at the first address refused.
      for (size_t debut = 0; debut <= adresses.size();) {
        const size_t fin = std::min(adresses.find(';', debut), adresses.size());
        const std::string a = Trim(adresses.substr(debut, fin - debut));
        if (!a.empty() && !VerifierEmailValide(a, true)) break;
        debut = fin + 1;
      }
    } else if (Objet == Edit("DOS_SIREN_AU")) {
      const std::string siren = Trim(Edit("DOS_SIREN_AU")->text().toStdString());
      if (!siren.empty() && siren == Trim(FTable->FieldByName("DOS_SIREN").AsString())) {
        KelMessageDlg::Afficher("Le code SIREN de la TVA assujetti ne peut pas être le même que le code SIREN du dossier !", mtError,
                                mbOKSeul);
        // The focus is already on its way to another widget while this event is handled. Asking
        // for it back from the event loop lets that change finish first.
        QTimer::singleShot(0, Edit("DOS_SIREN_AU"), [e = Edit("DOS_SIREN_AU")] { e->setFocus(); });
      }
    } else if (Objet == MemoObservations && CommunsRepliques() && EnEditionDos(*FTable)) {
      // A replica's observations go at once to the commons it copies too.
      EcrireObservations();
      std::string obs = FTable->FieldByName("DOS_OBS").AsString();
      while (!obs.empty() && obs.back() == '\0') obs.pop_back();
      // Written directly by a statement, independently of the later Post of the row.
      ExecuterSQLCommunsEtOrigine("DB_C_COMMUN",
                                  "UPDATE DOSSIER SET DOS_OBS = " + LitteralDos(obs) + " WHERE CAB_CODE = " +
                                      LitteralDos(FTable->FieldByName("CAB_CODE").AsString()) +
                                      " AND DOS_CODE = " + LitteralDos(FTable->FieldByName("DOS_CODE").AsString()),
                                  false);
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Escape does not abandon the input: it follows the same path as the close button, with the checks
// and the save.
void TFormDossier::reject() { done(QDialog::Accepted); }

// Does the checks and the save that come before an accepted close; false keeps the window open. On
// success DosCode holds the dossier to hand back to the caller.
bool TFormDossier::Fermer() {
  // No code and no dossier in the firm: the pending row is dropped and the window may close
  // without checks.
  if (Trim(FTable->FieldByName("DOS_CODE").AsString()).empty() && FListe->IsEmpty()) {
    if (EnEditionDos(*FTable)) FTable->Cancel();
    return true;
  }
  if (!ControlerPlanCE()) return false;
  // These two charts go with taxation "R". The row is corrected before the save instead of
  // refusing the close.
  if (FTable->FieldByName("PR_CODE").AsString() == "BNC" || FTable->FieldByName("PR_CODE").AsString() == "BNA") {
    if (FTable->FieldByName("DOS_IMP").AsString() != "R") {
      Editer();
      FTable->FieldByName("DOS_IMP").SetAsString("R");
    }
  }
  // The rule may block or just inform. A blocking answer leads to the field on the fiscal page;
  // otherwise the message is shown and the close goes on.
  if (const auto refus = TRegleFicheDossier::VerifierAssujettiUnique(*FTable, Edit("DOS_CEE_AU")->isEnabled())) {
    KelMessageDlg::Afficher(refus->Message, refus->Bloquant ? mtError : mtInformation, mbOKSeul);
    if (refus->Bloquant) {
      Onglets->setCurrentWidget(OngletFiscal);
      Edit("DOS_CEE_AU")->setFocus();
      return false;
    }
  }
  if (!Valider()) return false;
  try {
    if (TKELTable* dossier = DataModuleBDDCommun().TableDOSSIER(); dossier && dossier->Active()) KELBdd::RafraichirTables({dossier});
    if (!Contexte.CodeDossierEnCours.empty()) {
      // Reads the open dossier's context again, since its record may just have changed. A context
      // supplied by the caller is left alone.
      if (!ContexteFixe) DataModuleBDDCommun().InitialiserDossier(Contexte.CodeDossierEnCours, false);
      const bool tenue = EstDossierOuvert() && FTable->FieldByName("DOS_TENUE").AsBoolean();
      // The bookkeeping flag is reported only if it differs from its value when the record was
      // displayed, and only for the open dossier in accounting.
      if (EstDossierOuvert() && tenue != FValDosTenuEntre && Contexte.TravailCompta) TRegleFicheDossier::EcrireTenue(tenue);
      // With a dossier open, that one is handed back even if the user was looking at another;
      // without one, it is the record displayed.
      DosCode = Contexte.CodeDossierEnCours;
    } else {
      DosCode = FTable->FieldByName("DOS_CODE").AsString();
    }
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    return false;
  }
  return true;
}

// The single way out of the window. An accepted close must pass Fermer, and returning before the
// base method keeps the window open; a rejected one leaves without saving. The observations-only
// mode ends here, so the next showing starts with the full window.
void TFormDossier::done(int Resultat) {
  if (!FFermetureValidee && Resultat == QDialog::Accepted && !Fermer()) return;
  FFermetureValidee = false;
  OngletObservationSeul = false;
  if (FSynchronisation) {
    // Lowered before the call that ends the synchronisation, so the destructor does not end it a
    // second time.
    FSynchronisation = false;
    TRegleCabinet::FinirSynchronisationCommuns();
  }
  TFicheBDD::done(Resultat);
}

// ---- Component ----------------------------------------------------------------------------------------------

TDossier::TDossier() : FFenetre(std::make_unique<TFormDossier>()) {}
// Defined here, where TFormDossier is a complete type, as deleting it through unique_ptr requires.
TDossier::~TDossier() = default;

// To be set before the window is shown: Preparer decides from it whether the parameters button
// appears.
void TDossier::SetSurParametrage(std::function<void()> Action) { FFenetre->SurClickParametre = std::move(Action); }

// Shows the window the component keeps between calls. ObservationSeul holds for one call and is
// cleared here, while CreerDossierAuto keeps its value in the component. The result is true when
// the window closed by acceptance, that is after its checks and save.
bool TDossier::Executer() {
  FFenetre->AidePDF = AidePDF;
  FFenetre->OngletObservationSeul = ObservationSeul;
  FFenetre->CreerDossierAuto = CreerDossierAuto;
  ObservationSeul = false;
  return FFenetre->ShowModal() == QDialog::Accepted;
}

}  // namespace kel
