// The member detail window (see F_DetailSocMembre.h).
#include "yearend/corporatetax/qt/F_DetailSocMembre.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/qt/ApercuSaisiesGroupe.h"

namespace kel {

namespace {

// nLibelle: the label of a code, chosen by its chooser, never typed; nGroupe: the caption of the fields that
// follow (no column).
// nNote: a note below the fields.
enum TNature { nTexte, nMontant, nEntier, nChoix, nDate, nLibelle, nGroupe, nNote };

// One field of a tab. Colonne is both the database column and the key under which the widget is
// kept in Champs or Choix and its loaded text in FInitial, so it must be unique across the tabs;
// captions and notes leave it empty and are kept by page and caption instead.
struct TChampDetail {
  const char* Colonne;
  const char* Libelle;
  TNature Nature;
  bool Identite;  // typed for an entered member only
};

// A tab with its fields in display order. Titre is the key in FPages, so the titles passed to
// montrer in RegleOnglets must be spelled exactly as here.
struct TPageDetail {
  const char* Titre;
  std::vector<TChampDetail> Champs;
};

// The table that drives the window: the constructor builds widgets from it, RegleOnglets sets what
// can be typed, Charger reads each column and Enregistrer writes back what changed. A field added
// here is therefore shown, loaded and saved without further code, provided its column is in
// LISTE_SOCIETE_MEMBRE. The order of the tabs on screen comes from RegleOnglets, not from here.
const std::vector<TPageDetail>& Pages() {
  static const std::vector<TPageDetail> pages = {
      {"Signalétique",
       {{"", "Dénomination", nGroupe, true},
        {"DOS_RS", "Raison sociale", nTexte, true},
        {"DOS_SIREN", "SIREN", nTexte, true},
        {"DOS_NIC", "NIC", nTexte, true},
        {"LSM_DEB_EX", "Début exercice", nDate, true},
        {"LSM_FIN_EX", "Fin exercice", nDate, true},
        {"LSM_STA_LIB", "Statut", nLibelle, true},
        {"LSM_FORM_JURIDIQUE", "Forme juridique", nTexte, true},
        {"", "Adresse d'intégration fiscale", nGroupe, true},
        {"LSM_NUM_VOIE", "Numéro", nTexte, true},
        {"LSM_NAT_VOIE", "Nature de la voie", nTexte, true},
        {"LSM_HAMEAU", "Hameau, lieu-dit...", nTexte, true},
        {"LSM_CPLT", "Complément", nTexte, true},
        {"LSM_POSTAL", "Code postal", nTexte, true},
        {"LSM_BUREAU", "Bureau distributeur", nTexte, true},
        {"LSM_LIB_PAYS", "Pays : (vide si France)", nLibelle, true}}},
      {"Adresse (suite)",
       {{"", "Adresse de l'établissement principal (si différente)", nGroupe, false},
        {"LSM_NUM_VOIE_SIEGE", "Numéro", nTexte, false},
        {"LSM_NAT_VOIE_SIEGE", "Nature de la voie", nTexte, false},
        {"LSM_HAMEAU_SIEGE", "Hameau, lieu-dit...", nTexte, false},
        {"LSM_CPLT_SIEGE", "Complément", nTexte, false},
        {"LSM_POSTAL_SIEGE", "Code postal", nTexte, false},
        {"LSM_BUREAU_SIEGE", "Bureau distributeur", nTexte, false},
        {"LSM_LIB_PAYS_SIEGE", "Pays : (vide si France)", nLibelle, false}}},
      {"2029 B",
       {{"", "Taux de détention par la société mère", nGroupe, false},
        {"LSM_TX_DET_DIR_2029B", "Directe ", nMontant, false},
        {"LSM_TX_DET_IND_2029B", "Indirecte ", nMontant, false},
        {"LSM_2029B_INFOS_SOC", "Informations société ", nChoix, false}}},
      {"2029 BBis",
       {{"", "Taux de détention par la société mère", nGroupe, false},
        {"LSM_TX_DET_DIR_2029BBIS", "Directe ", nMontant, false},
        {"LSM_TX_DET_IND_2029BBIS", "Indirecte ", nMontant, false},
        {"LSM_2029BBIS_INFOS_SOC", "Informations société ", nChoix, false},
        {"LSM_IMP_ETR_2029BBIS", "Impôt étranger équivalent à IS auquel la société est soumise ", nMontant, false}}},
      {"2058 CG",
       {{"", "Ventilation des crédits d'impôts", nGroupe, false},
        {"LSM_VENTIL1_2058CG", "Reportables", nMontant, false},
        {"LSM_VENTIL2_2058CG", "Non reportables/restituables", nMontant, false},
        {"LSM_VENTIL3_2058CG", "Non reportables/non restituables", nMontant, false},
        {"", "Créances", nGroupe, false},
        {"LSM_CREANCES_CEDEES_2058CG", "Cédées à la mère", nMontant, false},
        {"LSM_CREANCES_UTILISEES_2058CG", "Utilisées par la mère", nMontant, false},
        {"", "Les crédits d'impôt de la société sont repris de sa 2069-RCI.", nNote, false}}},
      {"2058 SG",
       {{"", "Au titre de l'exercice", nGroupe, false},
        {"LSM_IMMO_ALLOUEES_2058SG", "Subventions indirectes allouées", nMontant, false},
        {"LSM_IMMO_RECUES_2058SG", "Subventions indirectes reçues", nMontant, false},
        {"LSM_SUB_CREA_DED_2058SG", "Allouées déductibles", nMontant, false},
        {"LSM_SUB_CREA_NON_DED_2058SG", "Allouées non déductibles", nMontant, false},
        {"LSM_SUB_CREA_RECUS_2058SG", "Reçues", nMontant, false},
        {"", "Au titre d'exercices antérieurs", nGroupe, false},
        {"LSM_IMMO_ALLOUEES_ANT_2058SG", "Exercices antérieurs : subventions indirectes allouées", nMontant, false},
        {"LSM_IMMO_RECUES_ANT_2058SG", "Exercices antérieurs : subventions indirectes reçues", nMontant, false},
        {"LSM_SUB_CREA_DED_ANT_2058SG", "Exercices antérieurs : allouées déductibles", nMontant, false},
        {"LSM_SUB_CREA_NON_DED_ANT_2058SG", "Exercices antérieurs : allouées non déductibles", nMontant, false},
        {"LSM_SUB_CREA_RECUS_ANT_2058SG", "Exercices antérieurs : reçues", nMontant, false}}},
      {"2058 TS",
       {{"LSM_BENEFICE_2058TS", "Bénéfice", nMontant, false},
        {"LSM_DEFICIT_2058TS", "Déficit", nMontant, false},
        {"", "P/M values", nGroupe, false},
        {"LSM_PM_VALUES_0_8_2058TS", "à 0%", nMontant, false},
        {"LSM_PM_VALUES_2058TS", "à 15%", nMontant, false},
        {"LSM_PM_VALUES_165_2058TS", "à 19%", nMontant, false},
        {"LSM_PM_VALUES_AUTRES_165_2058TS", "Autres à 19%", nMontant, false}}},
      {"2058 RG", {{"LSM_CA_2058RG", "Chiffre d'affaires", nMontant, false}}},
      {"2059 E",
       {{"LSM_CA_2059E", "Chiffre d'affaires CVAE", nMontant, false},
        {"", "Ce chiffre d'affaires s'ajoute au chiffre d'affaires de référence CVAE du groupe (1330-CVAE).", nNote, false}}},
  };
  return pages;
}

// Turns a text into an SQL literal. The statements below are assembled as strings, so text values
// have to pass through here before being joined in.
std::string Lit(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

// The label of a code in a code table of the commons, "" when unknown.
std::string Libelle(const char* Table, const char* Code, const char* Lib, const std::string& Valeur) {
  // A blank code has no label, so the query is spared. Table, Code and Lib are put into the
  // statement as they stand and must be fixed names, not typed text; only Valeur is quoted.
  if (Trim(Valeur).empty()) return std::string();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT %s FROM %s WHERE %s = %s", Lib, Table, Code, Lit(Valeur)));
  return q->Eof() ? std::string() : q->FieldByName(Lib).AsString();
}

// The forms of the statement buttons of an entered member, each with its layouts.
struct TBoutonCerfa {
  const char* Libelle;
  // Layout codes separated by ";". "2079CICE1-1;2079CICE2-1" stands for two layouts opened from
  // one button.
  const char* Etats;
};
const TBoutonCerfa BoutonsCerfaSaisis[] = {
    {"2058 ER", "2058ERF-1"},
    {"2058 ES", "2058ESF-1"},
    {"2058 PAP", "2058PAPF-1"},
    {"2029 F", "2029FF-1"},
    {"2079 CICE", "2079CICE1-1;2079CICE2-1"},
    {"2069 RCI", "2069RCI-1"},
    {"2257", "22571-1;22572-1;22573-1;22574-1"},
    {"2260", "22601-1;22602-1;22603-1;22604-1;22605-1;22606-1;22607-1"},
};

}  // namespace

// Builds every page once, whatever the member; AfficherFeuille later decides which ones become
// tabs. Apercu may be null: the statement buttons then do nothing.
TFormDetailSocMembre::TFormDetailSocMembre(TGestSocMembres& Groupe, TApercuSaisiesGroupe* Apercu, QWidget* Parent)
    : TFicheBDD(Parent), FGroupe(Groupe), FApercu(Apercu) {
  setObjectName("FormDetailSocMembre");
  resize(640, 420);
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("PageControl");
  for (const TPageDetail& p : Pages()) {
    // Owned by the form: a tab left out is never added to the tab control.
    auto* page = new QWidget(this);
    // A child without a layout would be drawn at the form's top left corner, so the page stays
    // hidden until it is added as a tab.
    page->hide();
    auto* f = new QFormLayout(page);
    for (const TChampDetail& c : p.Champs) {
      if (c.Nature == nGroupe || c.Nature == nNote) {
        auto* titre = new QLabel(QString::fromUtf8(c.Libelle), page);
        QFont police = titre->font();
        police.setBold(c.Nature == nGroupe);
        titre->setFont(police);
        titre->setWordWrap(c.Nature == nNote);
        f->addRow(titre);
        // The page title is part of the key because captions repeat: "Taux de détention par la
        // société mère" heads both the 2029 B and the 2029 BBis, and RegleOnglets hides only the
        // first of them.
        FTitres[std::string(p.Titre) + "|" + c.Libelle] = titre;
        continue;
      }
      if (c.Nature == nChoix) {
        auto* boite = new QGroupBox(QString::fromUtf8(c.Libelle), page);
        auto* lb = new QVBoxLayout(boite);
        auto* groupe = new QButtonGroup(boite);
        int i = 0;
        for (const char* l : {"Non concernée", "Société Intermédiaire", "Entité mère non résidente", "Société étrangère "}) {
          auto* r = new QRadioButton(QString::fromUtf8(l), boite);
          lb->addWidget(r);
          // The button's id is the value stored in the column: 0 for "Non concernée", then 1 to 3
          // in the order of the list. Reordering the labels would change the meaning of rows
          // already saved.
          groupe->addButton(r, i++);
        }
        f->addRow(boite);
        Choix[c.Colonne] = groupe;
        continue;
      }
      auto* e = new QLineEdit(page);
      e->setObjectName(QString("DBEdit") + c.Colonne);
      Champs[c.Colonne] = e;
      if (c.Nature == nMontant || c.Nature == nEntier) {
        e->installEventFilter(this);
        // eventFilter looks in this set to know in which fields "." becomes the decimal separator.
        FMontants.insert(e);
      }
      // The status, the countries and the legal form have their chooser beside them.
      const std::string colonne = c.Colonne;
      QPushButton* choix = nullptr;
      if (colonne == "LSM_STA_LIB" || colonne == "LSM_LIB_PAYS" || colonne == "LSM_LIB_PAYS_SIEGE" || colonne == "LSM_FORM_JURIDIQUE") {
        choix = new QPushButton("...", page);
        choix->setObjectName(QString("BtnChoix") + c.Colonne);
        // Keeps Enter pressed in a field from clicking this button.
        choix->setAutoDefault(false);
        choix->setFixedWidth(28);
      }
      if (choix == nullptr) {
        f->addRow(QString::fromUtf8(c.Libelle), e);
        continue;
      }
      // The field and its button share one row through a container widget. The form layout then
      // knows the container and not the field, hence FLignes: showing or hiding the row has to go
      // through it.
      auto* ligne = new QWidget(page);
      auto* h = new QHBoxLayout(ligne);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(e, 1);
      h->addWidget(choix);
      f->addRow(QString::fromUtf8(c.Libelle), ligne);
      FLignes[colonne] = ligne;
      if (c.Nature == nLibelle) {
        // The text is a label worked out from a code, so it is not typed. The filter is still
        // needed to catch Backspace and Delete, which clear a country.
        e->setReadOnly(true);
        e->installEventFilter(this);
      }
      if (colonne == "LSM_STA_LIB") {
        EditStatut = e;
        BtnStatut = choix;
      } else if (colonne == "LSM_LIB_PAYS") {
        EditPays = e;
        BtnPays = choix;
      } else if (colonne == "LSM_LIB_PAYS_SIEGE") {
        EditPaysSiege = e;
        BtnPaysSiege = choix;
      } else {
        BtnFormeJuridique = choix;
      }
    }
    FPages[p.Titre] = page;
  }
  // The CVAE turnover changes the group's at once.
  connect(Champs.at("LSM_CA_2059E"), &QLineEdit::textEdited, this, [this] { FGroupe.FModeModif = true; });
  connect(BtnStatut, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirStatut(); }); });
  connect(BtnPays, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirPays(false); }); });
  connect(BtnPaysSiege, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirPays(true); }); });
  connect(BtnFormeJuridique, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirFormeJuridique(); }); });
  // The foreign tax of the 2029-B bis concerns a company that is one of the three kinds.
  connect(Choix.at("LSM_2029BBIS_INFOS_SOC"), &QButtonGroup::idToggled, this, [this](int, bool) {
    auto* f = qobject_cast<QFormLayout*>(Champs.at("LSM_IMP_ETR_2029BBIS")->parentWidget()->layout());
    // checkedId is 0 for "Non concernée" and -1 when no button is checked, so the row is hidden
    // for 0 alone and stays visible for a stored value that matches no button.
    if (f != nullptr) f->setRowVisible(Champs.at("LSM_IMP_ETR_2029BBIS"), Choix.at("LSM_2029BBIS_INFOS_SOC")->checkedId() != 0);
  });

  // "CERFA à saisir": the forms an entered member types, each button's hint its layouts.
  {
    auto* page = new QWidget(this);
    page->hide();
    auto* v = new QVBoxLayout(page);
    auto* grille = new QGridLayout;
    int i = 0;
    for (const TBoutonCerfa& b : BoutonsCerfaSaisis) {
      auto* bouton = new QPushButton(QString::fromUtf8(b.Libelle), page);
      bouton->setObjectName(QString("BtnCerfa") + QString::fromUtf8(b.Libelle).remove(' '));
      // The hint is also the data: CliquerCerfa splits it to learn which layouts to open, so it
      // cannot be reworded for display.
      bouton->setToolTip(QString::fromUtf8(b.Etats));
      bouton->setAutoDefault(false);
      connect(bouton, &QPushButton::clicked, this, [this, bouton] { ExecuterActionFenetre([this, bouton] { CliquerCerfa(bouton); }); });
      // Four buttons to a row: the sixth, "2069 RCI" with i = 5, goes to row 5 / 4 = 1 and column
      // 5 % 4 = 1.
      grille->addWidget(bouton, i / 4, i % 4);
      BoutonsCerfa.push_back(bouton);
      ++i;
    }
    v->addLayout(grille);
    BtnEtatsSaisis = new QPushButton("Etats saisis   ", page);
    BtnEtatsSaisis->setObjectName("BtnEtatsSaisis");
    BtnEtatsSaisis->setAutoDefault(false);
    connect(BtnEtatsSaisis, &QPushButton::clicked, this, [this] {
      ExecuterActionFenetre([this] {
        // The member's row is saved first so that the printed statements agree with the screen; a
        // refused save cancels the printing. The false leaves out the questions about a missing
        // name, SIREN or NIC.
        if (FApercu != nullptr && Enregistrer(false)) FApercu->LancementEditionsSaisies(FCode);
      });
    });
    v->addWidget(BtnEtatsSaisis, 0, Qt::AlignLeft);
    CheckBoxRaz2257 = new QCheckBox(QString::fromUtf8("Ne pas initialiser les données 2257 lors du report à nouveau"), page);
    CheckBoxRaz2257->setObjectName("CheckBoxRaz2257");
    // clicked, not toggled: Charger sets the box by code, and that must not raise the question
    // about applying it to the other members.
    connect(CheckBoxRaz2257, &QCheckBox::clicked, this, [this] { ExecuterActionFenetre([this] { CliquerRaz2257(); }); });
    v->addWidget(CheckBoxRaz2257);
    auto* note = new QLabel(QString::fromUtf8("Le 2079-CICE n'est plus transmis en EDI à partir du millésime 2016 ; ses montants restent "
                                              "cumulés sur la ligne 12 du 2079-CICE du groupe."),
                            page);
    note->setWordWrap(true);
    v->addWidget(note);
    v->addStretch();
    FPages["CERFA à saisir"] = page;
  }
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setAutoDefault(false);
  connect(BtnFermer, &QPushButton::clicked, this, [this] {
    // Raised only around done, so that Fermeture can tell this button from the other ways out. It
    // is lowered again because the close may be refused and the window stay open.
    FParFermer = true;
    done(mrCancel);
    FParFermer = false;
  });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { Fermeture(CanClose); };
  auto* l = new QVBoxLayout(this);
  l->addWidget(Onglets);
  l->addWidget(BtnFermer, 0, Qt::AlignRight);
  ApresCreation();
}

// The position of a tab, or -1 both for a title that does not exist and for a page that is not
// shown for the current member.
int TFormDetailSocMembre::Onglet(const std::string& Titre) const {
  const auto p = FPages.find(Titre);
  return p == FPages.end() ? -1 : Onglets->indexOf(p->second);
}

// Opens the window on one member: the code is checked, the mode is stored, the tabs are arranged,
// the row is loaded, then the window runs modally. The mode fields must be set before
// RegleOnglets, which reads FCode and FCVAE.
void TFormDetailSocMembre::AfficherFeuille(TAffichageDetailSocMembre TypeAffichage, int32_t Code, bool GestionCVAESeulement, const std::string& RS) {
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Format("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", Code)) == 0)
    throw EGestion("Le code membre est introuvable !");
  FCode = Code;
  FCVAE = GestionCVAESeulement;
  // While this is true, Enregistrer writes all the columns it handles, even unchanged ones, so
  // that a new row gets 0 in its amounts instead of NULL.
  FAjout = TypeAffichage == tAjout;
  std::string titre = TypeAffichage == tAjout ? "Ajout d'une société" : "Modification de la société ";
  if (!RS.empty()) titre += "\"" + RS + "\"";
  setWindowTitle(QString::fromStdString(titre));
  RegleOnglets();
  Charger();
  // "Signalétique" is added first in both modes, so index 0 is that tab. The messages about
  // identity and dates rely on it too.
  Onglets->setCurrentIndex(0);
  ExecuterModal(*this);
}

// Arranges tabs, rows and read-only states from the member's marks in the database. It runs on
// opening and again after a statement has been typed, since typing one can change those marks; it
// must therefore undo as well as apply each setting.
void TFormDetailSocMembre::RegleOnglets() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", FCode));
  if (q->Eof()) throw EGestion("Le code membre est introuvable !");
  const bool GestionCVAESeulement = FCVAE;
  FSaisi = q->FieldByName("DOS_CODE").AsString() == CodeMembreSaisi;
  // A mark that was never set is NULL and counts as false.
  const auto b = [&q](const char* Champ) { return !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
  const bool cessee = b("LSM_CESSEE_MEMBRE"), np1 = b("LSM_PREM_EX_NP1");
  const bool tri = q->FieldByName("LSM_TRI").AsString() == "Z";
  q.reset();
  // The tabs by the member's marks, the current one kept when it stays.
  QWidget* courant = Onglets->currentWidget();
  // clear takes the pages out of the tab control without deleting them. The loop below gives them
  // back to the form, so a page that is not added again stays alive with its fields, which Charger
  // and Enregistrer go on using.
  Onglets->clear();
  for (auto& [titre, page] : FPages) {
    page->setParent(this);
    page->hide();
  }
  const auto montrer = [this](const char* Titre, bool Visible) {
    if (Visible) Onglets->addTab(FPages[Titre], QString::fromUtf8(Titre));
  };
  if (GestionCVAESeulement) {
    montrer("Signalétique", true);
    montrer("2059 E", true);
  } else {
    montrer("Signalétique", true);
    montrer("Adresse (suite)", true);
    // For example, a member marked LSM_PREM_EX_NP1 and not leaving keeps only "Signalétique",
    // "Adresse (suite)" and "2029 BBis", plus "2059 E" when it is an entered one.
    montrer("CERFA à saisir", !np1 && tri);
    montrer("2029 B", !np1);
    montrer("2029 BBis", !cessee);
    montrer("2058 CG", !cessee && !np1);
    montrer("2058 SG", !cessee && !np1);
    montrer("2058 TS", !np1);
    montrer("2058 RG", !np1);
    montrer("2059 E", FSaisi);
  }
  // After a statement has been typed the user comes back to the tab he left, unless the member's
  // new marks have removed it.
  if (courant != nullptr && Onglets->indexOf(courant) >= 0) Onglets->setCurrentWidget(courant);
  const auto ligne = [this](const char* Colonne, bool Visible) {
    // For a field with a chooser the row's widget is its container. Taking the field itself would
    // reach the container's horizontal layout, the cast to a form layout would give null, and the
    // row would silently stay as it was.
    QWidget* champ = FLignes.count(Colonne) != 0 ? FLignes[Colonne] : static_cast<QWidget*>(Champs[Colonne]);
    if (auto* f = qobject_cast<QFormLayout*>(champ->parentWidget()->layout())) f->setRowVisible(champ, Visible);
  };
  // The CVAE window shows the name and the CVAE turnover only.
  for (const char* c : {"LSM_NUM_VOIE", "LSM_NAT_VOIE", "LSM_HAMEAU", "LSM_CPLT", "LSM_POSTAL", "LSM_BUREAU", "LSM_LIB_PAYS", "LSM_STA_LIB",
                        "LSM_FORM_JURIDIQUE"})
    ligne(c, !GestionCVAESeulement);
  const auto titre = [this](const char* Page, const char* Libelle, bool Visible) {
    QLabel* t = FTitres.at(std::string(Page) + "|" + Libelle);
    if (auto* f = qobject_cast<QFormLayout*>(t->parentWidget()->layout())) f->setRowVisible(t, Visible);
  };
  titre("Signalétique", "Adresse d'intégration fiscale", !GestionCVAESeulement);
  // The holding rates of the 2029-B are those of a member that stays.
  for (const char* c : {"LSM_TX_DET_DIR_2029B", "LSM_TX_DET_IND_2029B"}) ligne(c, !cessee);
  titre("2029 B", "Taux de détention par la société mère", !cessee);
  titre("2058 SG", "Au titre d'exercices antérieurs", FGroupe.FMillesimeGroupe <= 2020);
  // Labels are read-only for everyone; identity fields open up for an entered member only. DOS_RS,
  // for instance, can be typed when FSaisi is true and is locked for a dossier member, while
  // LSM_CA_2058RG can be typed for both.
  for (const TPageDetail& p : Pages())
    for (const TChampDetail& c : p.Champs)
      if (c.Nature != nChoix && c.Nature != nGroupe && c.Nature != nNote) Champs[c.Colonne]->setReadOnly(c.Nature == nLibelle || (c.Identite && !FSaisi));
  // The exercise dates are typed for the members whose statements are typed, never in the CVAE window.
  for (const char* c : {"LSM_DEB_EX", "LSM_FIN_EX"}) ligne(c, !GestionCVAESeulement && tri && !np1);
  // Earlier exercises of the 2058-SG are shown on the forms up to 2020 only.
  for (const char* c : {"LSM_IMMO_ALLOUEES_ANT_2058SG", "LSM_IMMO_RECUES_ANT_2058SG", "LSM_SUB_CREA_DED_ANT_2058SG",
                        "LSM_SUB_CREA_NON_DED_ANT_2058SG", "LSM_SUB_CREA_RECUS_ANT_2058SG"})
    ligne(c, FGroupe.FMillesimeGroupe <= 2020);
  // The status and the integration country are chosen for an entered member only, a dossier member's come
  // from its dossier; its dossier gives no legal form, which is chosen here for every member.
  BtnStatut->setVisible(FSaisi);
  // The chooser of the principal establishment's country is left visible for both kinds of member,
  // as the rest of that address can be typed for both.
  BtnPays->setVisible(FSaisi);
}

// Asks the layout whether the row is shown rather than the widget whether it is visible: a widget
// on a tab that is not the current one reports itself as not visible even when its row is kept.
bool TFormDetailSocMembre::ImpotEtrangerVisible() const {
  const QWidget* champ = Champs.at("LSM_IMP_ETR_2029BBIS");
  const auto* f = qobject_cast<QFormLayout*>(champ->parentWidget()->layout());
  return f != nullptr && f->isRowVisible(const_cast<QWidget*>(champ));
}

// RegleOnglets shows or hides the direct and the indirect rate together, so the direct one answers
// for both.
bool TFormDetailSocMembre::TauxDetention2029BVisible() const {
  const QWidget* champ = Champs.at("LSM_TX_DET_DIR_2029B");
  const auto* f = qobject_cast<QFormLayout*>(champ->parentWidget()->layout());
  return f != nullptr && f->isRowVisible(const_cast<QWidget*>(champ));
}

bool TFormDetailSocMembre::eventFilter(QObject* Objet, QEvent* Evenement) {
  // In an amount "." types the decimal separator (only there: a name or an address keeps its dots).
  auto* e = qobject_cast<QLineEdit*>(Objet);
  if (e != nullptr && Evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Evenement)->text() == "." && FMontants.count(e) != 0) {
    // insert would also change a read-only field, hence the test. The key is swallowed either way,
    // so no "." reaches an amount from the keyboard.
    if (!e->isReadOnly()) e->insert(QString(QChar(FormatSettings().DecimalSeparator)));
    return true;
  }
  if (Evenement->type() == QEvent::KeyPress && (Objet == EditPays || Objet == EditPaysSiege)) {
    const int touche = static_cast<QKeyEvent*>(Evenement)->key();
    // The country field is read-only, so these keys are the only way to empty it. For a dossier
    // member they go on to the base class and the country stays.
    if (FSaisi && (touche == Qt::Key_Backspace || touche == Qt::Key_Delete)) {
      ExecuterActionFenetre([this, Objet] {
        const bool siege = Objet == EditPaysSiege;
        EcrireColonne(siege ? "LSM_PAYS_SIEGE" : "LSM_PAYS", std::string(), siege ? FPaysSiege : FPays);
        AfficherLibelles();
      });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// Writes one column at once, without waiting for Enregistrer. Actuel is the member variable
// holding the code and is updated here; it has to be compared before it is overwritten, or the
// group would never be marked as changed.
void TFormDetailSocMembre::EcrireColonne(const char* Colonne, const std::string& Valeur, std::string& Actuel) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s = %s WHERE LSM_CODE = %d", Colonne, Lit(Valeur), FCode));
  if (Valeur != Actuel) FGroupe.FModeModif = true;
  Actuel = Valeur;
  // The loaded value follows, so the next Enregistrer sees no difference on this column and does
  // not write it a second time.
  FInitial[Colonne] = Valeur;
}

// Shows the labels of the three codes held in memory. A code that is empty or absent from its
// table gives an empty field, while the code itself is kept.
void TFormDetailSocMembre::AfficherLibelles() {
  EditStatut->setText(QString::fromStdString(Libelle("STATUT", "STA_CODE", "STA_LIB", FStatut)));
  EditPays->setText(QString::fromStdString(Libelle("EDI_PAYS", "EDI_CODE", "EDI_LIB", FPays)));
  EditPaysSiege->setText(QString::fromStdString(Libelle("EDI_PAYS", "EDI_CODE", "EDI_LIB", FPaysSiege)));
}

// The status is written as soon as it is chosen, because STA_CODE is not among the columns
// Enregistrer handles.
void TFormDetailSocMembre::ChoisirStatut() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT STA_CODE, STA_LIB FROM STATUT WHERE STA_ABRG IS NOT NULL AND STA_ABRG <> " + Lit("") + " ORDER BY STA_CODE");
  // A field that is never shown, used to pass the code to the chooser and back: the one on screen
  // holds the label, not the code.
  QLineEdit choix;
  choix.setText(QString::fromStdString(FStatut));
  if (!ChoisirCodeDansEdit(*q, choix, "Sélection", "Forme juridique", ecNormal, 10, {{"STA_LIB", "Libellé"}})) return;
  EcrireColonne("STA_CODE", Trim(choix.text().toStdString()), FStatut);
  AfficherLibelles();
}

void TFormDetailSocMembre::ChoisirPays(bool Siege) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT EDI_CODE, EDI_LIB FROM EDI_PAYS ORDER BY EDI_CODE");
  // A reference to the member variable: assigning it below is what changes the country.
  // Enregistrer then finds that it differs from FInitial and writes it.
  std::string& code = Siege ? FPaysSiege : FPays;
  QLineEdit choix;
  choix.setText(QString::fromStdString(code));
  if (!ChoisirCodeDansEdit(*q, choix, "Sélection", "Code pays", ecUpperCase, 2, {{"EDI_LIB", "Pays"}})) return;
  // Written with the row, as the rest of the address.
  code = Trim(choix.text().toStdString());
  AfficherLibelles();
}

void TFormDetailSocMembre::ChoisirFormeJuridique() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB, EDI_CODE FROM EDI_TFJ ORDER BY EDI_LIB");
  QLineEdit choix;
  choix.setText(Champs.at("LSM_FORM_JURIDIQUE")->text());
  if (!ChoisirCodeDansEdit(*q, choix, "Sélection", "Forme juridique", ecNormal, 50, {{"EDI_CODE", "Code"}})) return;
  // Here the column stores the text itself, so the choice goes straight into the visible field.
  // setText works although the field is read-only for a dossier member, and Enregistrer saves it
  // like a typed text.
  Champs.at("LSM_FORM_JURIDIQUE")->setText(QString::fromStdString(Trim(choix.text().toStdString())));
}

void TFormDetailSocMembre::CliquerRaz2257() {
  if (KelMessageDlg::Afficher("Attention !!! Désirez-vous appliquer la modification de la coche \r\n'Ne pas initialiser les données 2257 "
                              "lors du report à nouveau.'\r\nSur l'ensemble des sociétés filles du groupe ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // The filter is on the code shared by entered members, not on FCode: one click changes the box
  // for all of them in this database.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_RAZ_2257 = %s WHERE DOS_CODE = %s",
                                            KELValSQLJet::Instance().Booleen(CheckBoxRaz2257->isChecked()), Lit(CodeMembreSaisi)));
  // Already written above, so the loaded value is aligned and the next save does not take the box
  // for a pending change.
  FInitial["LSM_RAZ_2257"] = CheckBoxRaz2257->isChecked() ? "1" : "0";
}

// Saves the member, opens the layouts of the button, then reloads. The save must come first, since
// Charger replaces everything on screen with what the database holds.
void TFormDetailSocMembre::CliquerCerfa(QPushButton* Bouton) {
  if (FApercu == nullptr) return;
  // The forms show the member's identity as it stands: the row is written first, its name, SIREN and NIC
  // asked for only when the window closes.
  if (!Enregistrer(false)) return;
  std::vector<std::string> etats;
  for (const QString& e : Bouton->toolTip().split(';', Qt::SkipEmptyParts)) etats.push_back(e.trimmed().toStdString());
  // When nothing was typed the member cannot have changed, and the screen is left as it is.
  if (!FApercu->SaisirEtats(FCode, etats)) return;
  // The 2058-ES may have made the member a leaving one, the 2069-RCI given its credits.
  RegleOnglets();
  Charger();
}

// Fills the fields of all the pages, including those not shown as tabs, and records each text in
// FInitial. Enregistrer compares the two over the same table, so a field skipped here would look
// changed there.
void TFormDetailSocMembre::Charger() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", FCode));
  FInitial.clear();
  for (const TPageDetail& p : Pages())
    for (const TChampDetail& c : p.Champs) {
      if (c.Nature == nGroupe || c.Nature == nNote) continue;
      const TField& f = q->FieldByName(c.Colonne);
      std::string texte;
      if (c.Nature == nChoix) {
        // A value out of the four (or none) checks no button and is kept as it is until one is chosen.
        QButtonGroup* g = Choix[c.Colonne];
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the time it takes to clear the previous member's choice.
        g->setExclusive(false);
        for (QAbstractButton* r : g->buttons()) r->setChecked(false);
        g->setExclusive(true);
        // With a stored 7, button(7) is null and nothing is checked; FInitial keeps "7", which
        // Enregistrer takes as the value as long as checkedId is -1.
        if (!f.IsNull() && g->button(f.AsInteger()) != nullptr) g->button(f.AsInteger())->setChecked(true);
        FInitial[c.Colonne] = f.IsNull() ? std::string() : std::to_string(f.AsInteger());
        continue;
      }
      // Label fields are filled by AfficherLibelles from the codes read below; their names in the
      // table serve only as keys and are not read from the row.
      if (c.Nature == nLibelle) continue;
      if (!f.IsNull() && c.Nature == nDate) texte = DateToStr(f.AsDateTime());
      else if (!f.IsNull()) texte = c.Nature == nTexte ? f.AsString() : c.Nature == nEntier ? std::to_string(f.AsInteger()) : CurrToStr(f.AsCurrency());
      Champs[c.Colonne]->setText(QString::fromStdString(texte));
      FInitial[c.Colonne] = texte;
    }
  FStatut = FInitial["STA_CODE"] = q->FieldByName("STA_CODE").AsString();
  FPays = FInitial["LSM_PAYS"] = q->FieldByName("LSM_PAYS").AsString();
  FPaysSiege = FInitial["LSM_PAYS_SIEGE"] = q->FieldByName("LSM_PAYS_SIEGE").AsString();
  const bool raz = !q->FieldByName("LSM_RAZ_2257").IsNull() && q->FieldByName("LSM_RAZ_2257").AsBoolean();
  FInitial["LSM_RAZ_2257"] = raz ? "1" : "0";
  CheckBoxRaz2257->setChecked(raz);
  AfficherLibelles();
  auto* f = qobject_cast<QFormLayout*>(Champs.at("LSM_IMP_ETR_2029BBIS")->parentWidget()->layout());
  // Needed besides the signal: if no button was checked before and none is now, idToggled does not
  // fire and the row would keep the state of the previous load.
  if (f != nullptr) f->setRowVisible(Champs.at("LSM_IMP_ETR_2029BBIS"), Choix.at("LSM_2029BBIS_INFOS_SOC")->checkedId() != 0);
}

// Checks the fields, gathers the changed columns into a single UPDATE, runs it and reloads.
// Returning false means that nothing was written, as the checks and conversions all come before
// the UPDATE. Obligatoires asks for the name, SIREN and NIC of an entered member.
bool TFormDetailSocMembre::Enregistrer(bool Obligatoires) {
  const auto texte = [this](const char* Colonne) { return Champs[Colonne]->text().toStdString(); };
  if (FSaisi && Obligatoires) {
    static const std::pair<const char*, const char*> obligatoires[] = {{"DOS_RS", "Vous devez renseigner une raison sociale."},
                                                                       {"DOS_SIREN", "Vous devez renseigner un code SIREN."},
                                                                       {"DOS_NIC", "Vous devez renseigner un code NIC."}};
    for (const auto& [colonne, message] : obligatoires)
      if (Trim(texte(colonne)).empty()) {
        KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
        Onglets->setCurrentIndex(0);
        Champs[colonne]->setFocus();
        return false;
      }
  }
  if (!FSaisi) {
    // A dossier member: its principal establishment differs from its integration address, and its identity is
    // complete.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DOS_CODE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", FCode));
    const std::string dossier = q->Eof() ? std::string() : q->FieldByName("DOS_CODE").AsString();
    // The two addresses are joined in the same order of parts so that they can be compared as
    // wholes. The countries come from the codes in memory, the fields showing only labels.
    const std::string siege = texte("LSM_CPLT_SIEGE") + texte("LSM_POSTAL_SIEGE") + FPaysSiege + texte("LSM_NUM_VOIE_SIEGE") +
                              texte("LSM_NAT_VOIE_SIEGE") + texte("LSM_HAMEAU_SIEGE") + texte("LSM_BUREAU_SIEGE");
    const std::string integration = texte("LSM_CPLT") + texte("LSM_POSTAL") + FPays + texte("LSM_NUM_VOIE") + texte("LSM_NAT_VOIE") +
                                    texte("LSM_HAMEAU") + texte("LSM_BUREAU");
    q.reset();
    // An empty principal address is accepted, being the case where there is no different one to
    // give. Only a filled address identical to the integration one blocks the save.
    if (!Trim(siege).empty() && siege == integration) {
      KelMessageDlg::Afficher(Format("Dossier \"%s\" : L'adresse de l'établissement principal (fiche dossier, onglet signalétique) doit être "
                                     "différente de l'adresse d'intégration fiscale (listes des sociétés membres, onglet adresse suite)",
                                     dossier),
                              mtWarning, mbOKSeul);
      return false;
    }
    // The identity comes from the dossier's card and cannot be typed here: what is missing is said, and the
    // figures typed are kept rather than holding the window open for a field it does not offer.
    std::string message;
    if (Trim(texte("DOS_RS")).empty()) message = Format("Dossier \"%s\" : La raison sociale doit être renseignée", dossier);
    else if (Trim(texte("DOS_SIREN")).empty()) message = Format("Dossier \"%s\" : Le N° SIREN doit être renseigné", dossier);
    else if (Trim(texte("DOS_NIC")).empty()) message = Format("Dossier \"%s\" : Le code NIC doit être renseigné", dossier);
    if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  }
  std::string affectations;
  bool change = false;
  for (const TPageDetail& p : Pages())
    for (const TChampDetail& c : p.Champs) {
      if (c.Nature == nLibelle || c.Nature == nGroupe || c.Nature == nNote) continue;
      // Only what the user changed is written to a member's row: a value never given (NULL) stays so.
      if (c.Nature == nChoix) {
        const int id = Choix[c.Colonne]->checkedId();
        // With no button checked the loaded text stands in, so an unknown or missing value
        // compares equal to itself and is not overwritten.
        const std::string t = id >= 0 ? std::to_string(id) : FInitial[c.Colonne];
        if (t == FInitial[c.Colonne] && !FAjout) continue;
        change = change || t != FInitial[c.Colonne];
        // t is empty only for a NULL column with no button checked, and gets this far only when
        // adding a member: it is then stored as 0.
        affectations += (affectations.empty() ? "" : ", ") + std::string(c.Colonne) + " = " + (t.empty() ? std::string("0") : t);
        continue;
      }
      const std::string t = texte(c.Colonne);
      // Texts are compared, not values: a loaded "100" retyped as "100,0" counts as a change and
      // is written again.
      if (t == FInitial[c.Colonne] && !FAjout) continue;
      change = change || t != FInitial[c.Colonne];
      std::string valeur;
      if (c.Nature == nTexte) {
        valeur = Lit(t);
      } else if (c.Nature == nDate) {
        // A date left empty stays unknown.
        TDateTime d = 0;
        if (Trim(t).empty()) {
          valeur = "NULL";
        } else if (!TryStrToDate(Trim(t), d)) {
          KelMessageDlg::Afficher(Format("\"%s\" n'est pas une date valide.", t), mtInformation, mbOKSeul);
          Onglets->setCurrentIndex(0);
          Champs[c.Colonne]->setFocus();
          return false;
        } else {
          valeur = KELValSQLJet::Instance().LaDate(d);
        }
      } else {
        // An amount never typed is stored as 0; "." is the decimal separator as much as ",".
        Currency m;
        std::string saisie = Trim(t);
        for (char& ch : saisie)
          if (ch == '.') ch = ',';
        if (!saisie.empty() && !TryStrToCurr(saisie, m)) {
          KelMessageDlg::Afficher(Format("\"%s\" n'est pas un montant valide.", t), mtInformation, mbOKSeul);
          Champs[c.Colonne]->setFocus();
          return false;
        }
        // An empty entry skips the conversion above and leaves m at its initial value.
        valeur = c.Nature == nEntier ? std::to_string(static_cast<int64_t>(m.EnDouble())) : KELValSQL::Monnaie(m);
      }
      affectations += (affectations.empty() ? "" : ", ") + std::string(c.Colonne) + " = " + valeur;
    }
  // The countries chosen and the 2257 box go with the row when changed.
  const std::string raz = CheckBoxRaz2257->isChecked() ? "1" : "0";
  // Adds an assignment that does not come from the table of fields. When adding a member it is
  // written even if unchanged, but only a real change marks the group as modified.
  const auto ajouter = [this, &affectations, &change](bool Change, const std::string& Affectation) {
    if (!Change && !FAjout) return;
    affectations += (affectations.empty() ? "" : ", ") + Affectation;
    change = change || Change;
  };
  ajouter(FPays != FInitial["LSM_PAYS"], "LSM_PAYS = " + Lit(FPays));
  ajouter(FPaysSiege != FInitial["LSM_PAYS_SIEGE"], "LSM_PAYS_SIEGE = " + Lit(FPaysSiege));
  ajouter(raz != FInitial["LSM_RAZ_2257"], "LSM_RAZ_2257 = " + KELValSQLJet::Instance().Booleen(CheckBoxRaz2257->isChecked()));
  if (!affectations.empty())
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s WHERE LSM_CODE = %d", affectations, FCode));
  // Set for a real change only: adding a member writes its columns without raising this by itself.
  if (change) FGroupe.FModeModif = true;
  // Reads the row back so that the fields show the values as stored and FInitial matches them; a
  // second save with nothing typed in between finds no change.
  Charger();
  return true;
}

// Decides whether the window may close. Normally the row is saved and a refused save keeps the
// window open. The other path, for a dossier member whose name, SIREN and NIC are all empty,
// deletes it after confirmation; one of the three filled in is enough to take the normal path.
void TFormDetailSocMembre::Fermeture(bool& CanClose) {
  const auto vide = [this](const char* Colonne) { return Trim(Champs[Colonne]->text().toStdString()).empty(); };
  // Only "&Fermer" offers to drop a dossier member without its identity; any other way out writes the row.
  if (FParFermer && !FSaisi && vide("DOS_RS") && vide("DOS_SIREN") && vide("DOS_NIC")) {
    if (KelMessageDlg::Afficher("Attention, certaines informations obligatoires de l'onglet signalétique sont absentes.\r\nSi vous fermez "
                                "cette fiche en l'état, toutes les informations saisies seront perdues !\r\nConfirmez-vous la fermeture "
                                "de cette fiche ?",
                                mtConfirmation, mbYesNo) != mrYes) {
      Onglets->setCurrentIndex(0);
      Champs["DOS_RS"]->setFocus();
      CanClose = false;
      return;
    }
    // The member's details and its row go in one transaction, so that neither is deleted without
    // the other; the details, which carry the member's code, go first.
    TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_COMPTA"));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", FCode));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", FCode));
    transaction.Valider();
    FGroupe.FModeModif = true;
    // The row no longer exists, so Enregistrer must not run; CanClose is left as it was received.
    return;
  }
  CanClose = Enregistrer();
}

}  // namespace kel
