/*
 * Edits the passenger vehicles of TVTS one record at a time. FCourant holds the record on screen:
 * Afficher copies it to the controls and Lire copies the controls back, so a field changed in
 * FCourant must be shown before the next Lire, or the control's old value replaces it. FCodes
 * lists the vehicle codes and FIndex is the place in that list, -1 for a row not yet stored.
 * Moving to another row, adding, searching and closing on a vehicle go through Valider first, so a
 * refused record stays on screen. FEdition tells that something was changed; FAffichage quiets two
 * check box handlers while Afficher fills the window.
 */
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <iterator>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/qt/SaisieVehiculeQt.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"

namespace kel {

namespace {

using saisie_vehicule::Executer;
using saisie_vehicule::LireDate;
using saisie_vehicule::LireEntier;
using saisie_vehicule::Q;
using saisie_vehicule::S;
using saisie_vehicule::TexteDate;
using saisie_vehicule::ChoisirLigne;

// A "..." button after the edit, on one row.
QWidget* AvecBouton(QWidget* Parent, QWidget* E, const char* Nom, QPushButton*& B) {
  // The layout makes w the parent of both the edit and the button, so callers add the returned
  // widget to their form, not the edit. B is set here, before the constructor connects its click.
  auto* w = new QWidget(Parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(E, 1);
  B = new QPushButton("...", w);
  B->setObjectName(Nom);
  // Inside a dialog a push button is auto-default unless told otherwise, and Return could then
  // press this one instead of "&Valider".
  B->setAutoDefault(false);
  l->addWidget(B);
  return w;
}

}  // namespace

// Controls are created through the small lambdas, which also set the member pointers, so each
// connect further down must stay after the creation of the control it names. The widgets have Qt
// parents and are deleted with the window. No record is read here: the loading waits for
// showEvent.
TFormAsSaisieTvts::TFormAsSaisieTvts(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsSaisieTvts");
  setWindowTitle(QString::fromUtf8("Saisie des véhicules"));
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  principal->addLayout(gauche, 1);
  auto* identite = new QFormLayout;
  gauche->addLayout(identite);
  // Creates the edit, stores it in the member and returns it for use in a row. A length of 0 sets
  // no limit. textEdited fires for typing but not for setText, so Afficher can fill the fields
  // without marking the record as changed; code that calls setText on the user's behalf has to set
  // FEdition itself.
  const auto edit = [&](const char* Nom, QLineEdit*& E, int Longueur) {
    E = new QLineEdit(this);
    E->setObjectName(Nom);
    if (Longueur > 0) E->setMaxLength(Longueur);
    connect(E, &QLineEdit::textEdited, this, [this] { FEdition = true; });
    return E;
  };
  identite->addRow(QString::fromUtf8("N° d'immatriculation  (A)"), edit("DBEditTVTS_IMMAT", DBEditTVTS_IMMAT, 10));
  identite->addRow("Marque  (D.1)", edit("DBEditTVTS_MARQUE", DBEditTVTS_MARQUE, 40));
  identite->addRow("Genre  (J.1)", AvecBouton(this, edit("DBEditTVTS_GENRE", DBEditTVTS_GENRE, 40), "XPBitBtnGenre", XPBitBtnGenre));
  identite->addRow("Type de carrosserie  (J.3)", edit("DBEditTVTS_CARROSSERIE", DBEditTVTS_CARROSSERIE, 40));
  identite->addRow("Puissance fiscale  (P.6)", edit("DBEditTVTS_PUISSANCE", DBEditTVTS_PUISSANCE, 3));
  StaticTextPF = new QLabel(this);
  StaticTextPF->setObjectName("StaticTextPF");
  identite->addRow(QString::fromUtf8("PF après abattement"), StaticTextPF);
  identite->addRow(QString::fromUtf8("Taux d'émission CO2  (V.7)"), edit("DBEditTVTS_CO2", DBEditTVTS_CO2, 4));
  StaticTextTaux = new QLabel(this);
  StaticTextTaux->setObjectName("StaticTextTaux");
  identite->addRow(QString::fromUtf8("Taux après abt."), StaticTextTaux);
  identite->addRow("Organisme de location", edit("DBEditTVTS_ORGANISME", DBEditTVTS_ORGANISME, 50));
  identite->addRow(QString::fromUtf8("1ère mise en circulation  (B)"), edit("DBEditTVTS_DATE_PREMIER", DBEditTVTS_DATE_PREMIER, 10));
  auto* dates = new QGridLayout;
  gauche->addLayout(dates);
  LabelEnt1 = new QLabel("Date d'immatriculation", this);
  LabelSor1 = new QLabel("Date de cession", this);
  dates->addWidget(LabelEnt1, 0, 0);
  dates->addWidget(LabelSor1, 0, 1);
  // Row 0 of the grid holds the two labels, so period k goes to row k + 1. Object names count from
  // 1 while the arrays count from 0: DBEditDateTVTS_ENT3 is element 2.
  for (int k = 0; k < 5; ++k) {
    dates->addWidget(edit(Format("DBEditDateTVTS_ENT%d", k + 1).c_str(), DBEditDateTVTS_ENT[k], 10), k + 1, 0);
    dates->addWidget(edit(Format("DBEditDateTVTS_SOR%d", k + 1).c_str(), DBEditDateTVTS_SOR[k], 10), k + 1, 1);
  }
  auto* energie = new QGroupBox("Energie ", this);
  auto* le = new QHBoxLayout(energie);
  auto* groupeEnergie = new QButtonGroup(this);
  const char* energies[3] = {"Essence et assimilé", "Gazole et assimilé", "Autres"};
  for (int i = 0; i < 3; ++i) {
    RadioEnergie[i] = new QRadioButton(QString::fromUtf8(energies[i]), energie);
    RadioEnergie[i]->setObjectName(Format("RadioEnergie%d", i));
    // The id given here is the index that Lire gets from checkedId: 0 is stored as "E", 1 as "D",
    // 2 as "A". Changing the order of the buttons means changing Lire and RafraichirAffichage with
    // it.
    groupeEnergie->addButton(RadioEnergie[i], i);
    le->addWidget(RadioEnergie[i]);
  }
  const auto info = [this](const char* Nom, const char* Aide) {
    auto* l = new QLabel("(i)", this);
    l->setObjectName(Nom);
    l->setToolTip(QString::fromUtf8(Aide));
    return l;
  };
  InfoEnergie = info("InfoEnergie",
                     "Catégorie des véhicules vis-à-vis de l’énergie et de l’option « Véhicule hybride » :\r\nVéhicule uniquement diesel : "
                     "Gazole et assimilé\r\nVéhicule diesel hybride ayant plus de 100/120 g de CO² en NEDC/WLTP : Gazole et assimilé\r\n"
                     "Véhicule uniquement essence : Essence et assimilé\r\nVéhicule hybride (hors diesel) ayant plus de 100/120 g de CO² en "
                     "NEDC/WLTP: Essence et assimilé\r\nVéhicule diesel hybride ayant au plus 100/120 g de CO² en NEDC/WLTP : Autre + coche "
                     "« hybride »\r\nVéhicule hybride (hors diesel) ayant au plus 100/120 g de CO² en NEDC/WLTP : Essence et assimilé + coche "
                     "« hybride »\r\nVéhicule électrique et/ou hydrogène (exonéré) : Autre + coche « hybride » (pour la classe E)");
  le->addWidget(InfoEnergie);
  gauche->addWidget(energie);
  auto* classe = new QGroupBox("Classe", this);
  // Kept in a member because showEvent hides the whole box when the revision date is before 2024.
  GroupeClasse = classe;
  auto* lc = new QHBoxLayout(classe);
  auto* groupeClasse = new QButtonGroup(this);
  const char* classes[3] = {"E ", "1", "Autre"};
  for (int i = 0; i < 3; ++i) {
    RadioClasse[i] = new QRadioButton(classes[i], classe);
    RadioClasse[i]->setObjectName(Format("RadioClasse%d", i));
    // Same numbering rule as for the energy: id 0 is class "E", 1 is "1" and 2 is "A" when Lire
    // reads the group.
    groupeClasse->addButton(RadioClasse[i], i);
    lc->addWidget(RadioClasse[i]);
  }
  InfoClasse = info("InfoClasse",
                    "Catégorie E (véhicules dont la source d’énergie est exclusivement l’électricité,l’hydrogène ou une combinaison des "
                    "deux),\r\n catégorie 1 (véhicules essences EURO 5 et 6, avec 1ère mise encirculation à compter du 01/01/2011 )\r\n et "
                    "catégorie autre pour les véhicules n’appartenant ni à la catégorie E ni à la catégorie 1.");
  lc->addWidget(InfoClasse);
  gauche->addWidget(classe);
  // idClicked comes from a user's click and not from setChecked, so the buttons set by
  // RafraichirAffichage leave FEdition alone.
  for (QButtonGroup* g : {groupeEnergie, groupeClasse})
    connect(g, &QButtonGroup::idClicked, this, [this] { FEdition = true; });

  auto* drapeaux = new QVBoxLayout;
  gauche->addLayout(drapeaux);
  const auto coche = [&](const char* Nom, const char* Texte, QCheckBox*& C) {
    C = new QCheckBox(QString::fromUtf8(Texte), this);
    C->setObjectName(Nom);
    drapeaux->addWidget(C);
    connect(C, &QCheckBox::clicked, this, [this] { FEdition = true; });
  };
  coche("DBCheckBoxBicarburant", "Véhicule hybride (EE EH NE ...)", DBCheckBoxBicarburant);
  coche("DBCheckBoxSuperethanol", "Véhicule superéthanolE85", DBCheckBoxSuperethanol);
  coche("DBCheckBoxWLTP", "Véhicule qui relève du dispositif d'immatriculation WLTP", DBCheckBoxWLTP);
  coche("DBCheckBoxCommunautaire", "Véhicule ayant fait l'objet de réception européenne", DBCheckBoxCommunautaire);
  coche("DBCheckBoxNonTVS", "Véhicule non soumis au calcul de la TVS", DBCheckBoxNonTVS);
  coche("DBCheckBoxExonere", "Véhicule exonéré", DBCheckBoxExonere);
  drapeaux->addWidget(AvecBouton(this, edit("EditExoneration", EditExoneration, 0), "XPBitBtnExo", XPBitBtnExo));
  EditExoneration->setReadOnly(true);
  coche("DBCheckBoxSalarie", "Véhicule loué ou possédé par un salarié", DBCheckBoxSalarie);
  auto* kms = new QFormLayout;
  drapeaux->addLayout(kms);
  kms->addRow(QString::fromUtf8("Kilomètres parcourus"), edit("DBEditTVTS_KMS", DBEditTVTS_KMS, 9));
  auto* remplace = new QGroupBox(QString::fromUtf8("Véhicule à remplacer "), this);
  auto* lr = new QFormLayout(remplace);
  lr->addRow(QString::fromUtf8("N° immatriculation "),
             AvecBouton(this, edit("DBEditTVTS_REMPLACE", DBEditTVTS_REMPLACE, 10), "XPBitBtnChoixVehicule", XPBitBtnChoixVehicule));
  drapeaux->addWidget(remplace);
  // The person or department the vehicle is assigned to.
  auto* affectation = new QGroupBox("Affectation", this);
  auto* la = new QFormLayout(affectation);
  la->addRow(QString::fromUtf8("Nom, qualité ou service "), edit("DBEditTVTS_AFF_NOM", DBEditTVTS_AFF_NOM, 30));
  la->addRow(QString::fromUtf8("Numéro"), edit("DBEditTVTS_AFF_NUMV", DBEditTVTS_AFF_NUMV, 4));
  la->addRow("Nature de la voie", edit("DBEditTVTS_AFF_NATV", DBEditTVTS_AFF_NATV, 25));
  la->addRow(QString::fromUtf8("Complément d'adresse"), edit("DBEditTVTS_AFF_CPLT", DBEditTVTS_AFF_CPLT, 30));
  la->addRow("Code postal", edit("DBEditTVTS_AFF_CP", DBEditTVTS_AFF_CP, 5));
  la->addRow("Bureau", edit("DBEditTVTS_AFF_BUR", DBEditTVTS_AFF_BUR, 25));
  drapeaux->addWidget(affectation);
  coche("DBCheckBoxAffDir", "Véhicule affecté aux dirigeants ou aux cadres", DBCheckBoxAffDir);

  // Typing rules.
  connect(DBEditTVTS_ORGANISME, &QLineEdit::editingFinished, this, [this] { Executer([this] { Lire(); RafraichirAffichage(); }); });
  // These boxes already have the handler of coche, connected earlier and therefore run first:
  // FEdition is true by the time the record is read and the labels are refreshed.
  for (QCheckBox* c : {DBCheckBoxCommunautaire, DBCheckBoxSuperethanol, DBCheckBoxWLTP})
    connect(c, &QCheckBox::clicked, this, [this] { Executer([this] { Lire(); RafraichirAffichage(); }); });
  // The date takes part in deciding whether the WLTP box is offered. Lire comes first so that
  // GererWLTP works on the typed date, and the box is then set from FCourant.WLTP as it stands
  // after the call.
  connect(DBEditTVTS_DATE_PREMIER, &QLineEdit::editingFinished, this, [this] {
    Executer([this] {
      Lire();
      DBCheckBoxWLTP->setEnabled(GererWLTP(FCourant, FEdition ? TEtatLigneTVTS::Edition : TEtatLigneTVTS::Consultation));
      DBCheckBoxWLTP->setChecked(FCourant.WLTP);
    });
  });
  // The genre is typed upper-case; a code left that is not in the list is told and kept.
  connect(DBEditTVTS_GENRE, &QLineEdit::textEdited, this, [this](const QString& T) {
    // setText moves the cursor to the end, so its place is saved and put back; otherwise a letter
    // typed in the middle of the code would throw the user to the end. setText does not emit
    // textEdited, so this handler does not call itself.
    if (T != T.toUpper()) {
      const int curseur = DBEditTVTS_GENRE->cursorPosition();
      DBEditTVTS_GENRE->setText(T.toUpper());
      DBEditTVTS_GENRE->setCursorPosition(curseur);
    }
  });
  connect(DBEditTVTS_GENRE, &QLineEdit::editingFinished, this, [this] {
    Executer([this] {
      const std::string genre = S(DBEditTVTS_GENRE);
      bool connu = genre.empty();
      for (const auto& [code, libelle] : GenresTourisme())
        if (code == genre) connu = true;
      if (!connu) KelMessageDlg::Afficher("Ce genre de véhicule n'est pas présent dans la liste!", mtInformation, mbOKSeul);
      Lire();
      DBCheckBoxWLTP->setEnabled(GererWLTP(FCourant, FEdition ? TEtatLigneTVTS::Edition : TEtatLigneTVTS::Consultation));
      DBCheckBoxWLTP->setChecked(FCourant.WLTP);
    });
  });
  // Wired to the first exit date alone. When ExonerationLocationCourte returns true the record is
  // shown again, so that the next Lire does not overwrite it with the old state of the controls.
  // The second argument tells whether the motive list has a label for MotifLocationCourte.
  connect(DBEditDateTVTS_SOR[0], &QLineEdit::editingFinished, this, [this] {
    Executer([this] {
      Lire();
      if (ExonerationLocationCourte(FCourant, !LibelleMotifTourisme(MotifLocationCourte).empty())) {
        FEdition = true;
        Afficher();
      }
    });
  });
  connect(XPBitBtnGenre, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirGenre(); }); });
  connect(XPBitBtnChoixVehicule, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirVehiculeRemplace(); }); });
  connect(XPBitBtnExo, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirMotif(); }); });
  // toggled, unlike clicked, also fires when setChecked changes the box. That keeps the two
  // controls enabled in step with it, but the FAffichage test is needed so that showing a vehicle
  // does not clear its motive: the motive goes when the user unticks the box.
  connect(DBCheckBoxExonere, &QCheckBox::toggled, this, [this](bool Coche) {
    EditExoneration->setEnabled(Coche);
    XPBitBtnExo->setEnabled(Coche);
    if (!Coche && !FAffichage) {
      EditExoneration->clear();
      FCourant.Motif = 0;
    }
  });
  // The FAffichage test protects an empty figure. Afficher fills the kilometres before the check
  // boxes, so going from an employee's car to a vehicle without kilometres unticks the box after
  // the field was emptied; without the test "0" would be written there and Lire would store 0 in
  // place of no value.
  connect(DBCheckBoxSalarie, &QCheckBox::toggled, this, [this](bool Coche) {
    DBEditTVTS_KMS->setEnabled(Coche);
    if (!Coche && !FAffichage) DBEditTVTS_KMS->setText("0");
  });
  // textChanged follows both typing and setText, so the reduced figure is recomputed at each
  // change of the power. An emptied field leaves the last figure, and text that is not a number
  // counts as 0 through toInt.
  connect(DBEditTVTS_PUISSANCE, &QLineEdit::textChanged, this, [this](const QString& T) {
    if (!T.trimmed().isEmpty()) StaticTextPF->setText(QString::number(CalculerAbattementCV(T.trimmed().toInt())));
  });
  connect(DBEditTVTS_CO2, &QLineEdit::textChanged, this, [this](const QString& T) {
    if (!T.trimmed().isEmpty()) StaticTextTaux->setText(QString::number(CalculerAbattementCO2Super(T.trimmed().toInt())));
  });

  auto* droite = new QVBoxLayout;
  principal->addLayout(droite);
  const auto bouton = [&](const char* Nom, const char* Texte, QPushButton*& B) {
    B = new QPushButton(QString::fromUtf8(Texte), this);
    B->setObjectName(Nom);
    B->setAutoDefault(false);
    droite->addWidget(B);
  };
  bouton("BitBtnPremier", "|<", BitBtnPremier);
  bouton("BitBtnPrecedent", "<", BitBtnPrecedent);
  bouton("BitBtnSuivant", ">", BitBtnSuivant);
  bouton("BitBtnDernier", ">|", BitBtnDernier);
  bouton("BitBtnChercher", "&Chercher...", BitBtnChercher);
  bouton("BitBtnAjouter", "&Ajouter...", BitBtnAjouter);
  bouton("BitBtnSupprimer", "&Supprimer...", BitBtnSupprimer);
  bouton("XPBitBtnAnnuler", "A&nnuler", XPBitBtnAnnuler);
  bouton("BitBtnFermer", "&Valider", BitBtnFermer);
  // The one default button: Return in a field validates and closes the window.
  BitBtnFermer->setDefault(true);
  droite->addStretch();
  connect(BitBtnPremier, &QPushButton::clicked, this, [this] { Deplacer(0); });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Deplacer(FIndex - 1); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Deplacer(FIndex + 1); });
  connect(BitBtnDernier, &QPushButton::clicked, this, [this] { Deplacer(static_cast<int>(FCodes.size()) - 1); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  // FEdition is cleared first. For a stored row, Deplacer to the same index skips Valider and
  // reads the record again, which drops the typed values. For a new row FIndex is -1, so FCourant
  // is emptied as well: Valider then finds nothing to save and lets Deplacer(0) go to the first
  // vehicle.
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] {
    Executer([this] {
      FEdition = false;
      if (FIndex >= 0) {
        Deplacer(FIndex);
        return;
      }
      FCourant = TFicheVehiculeTVTS{};
      if (FCodes.empty())
        Afficher();
      else
        Deplacer(0);
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    // Marks a close by this button; done copies the vehicle's code to Vehicule when the mark is
    // set.
    FPassFermer = true;
    done(mrOk);
  });
  resize(760, 641);
  ApresCreation();
}

bool TFormAsSaisieTvts::AfficherFeuille() {
  const bool r = ExecuterModal(*this) == mrOk;
  FPassFermer = false;
  return r;
}

// Reloads the list each time the window is shown, then picks the row. With codes 3, 7, 9 and
// Vehicule 7 the index is 1; with Vehicule 0, or a code not in the list, it stays 0, the first
// vehicle. An empty list gives -1 and leads to the add dialog.
void TFormAsSaisieTvts::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] {
    GroupeClasse->setVisible(DateRevision() >= EncodeDate(2024, 1, 1));
    Charger();
    int index = FCodes.empty() ? -1 : 0;
    for (size_t i = 0; i < FCodes.size(); ++i)
      if (FCodes[i] == Vehicule && Vehicule != 0) index = static_cast<int>(i);
    if (index < 0) {
      FIndex = -1;
      FCourant = TFicheVehiculeTVTS{};
      FEdition = false;
      Afficher();
      // No passenger vehicle yet: the key dialog asks the first one; cancelling it closes the window.
      QMetaObject::invokeMethod(
          this,
          [this] {
            bool ajoute = false;
            Executer([&] { ajoute = Ajouter(); });
            if (!ajoute) TFicheBDD::done(mrCancel);
          },
          Qt::QueuedConnection);
      return;
    }
    Deplacer(index);
    DBEditTVTS_IMMAT->setFocus();
  });
}

// Rebuilds the list of codes, which makes an earlier FIndex meaningless: callers set FIndex again
// after it, as Valider does by looking up the saved code and Supprimer by putting -1.
void TFormAsSaisieTvts::Charger() {
  FCodes.clear();
  for (const TFicheVehiculeTVTS& v : VehiculesTVTS(false)) FCodes.push_back(v.Code);
}

// An index outside the list is ignored, which is what makes "<" on the first row and ">" on the
// last do nothing, and ">|" on an empty list (index -1) as well. From a new row, FIndex is -1, so
// ">" leads to row 0. Asking for the current index skips Valider and reads the row again, losing
// unsaved input; a row that can no longer be read is shown as an empty record.
void TFormAsSaisieTvts::Deplacer(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FCodes.size())) return;
  if (Index != FIndex && !Valider()) return;
  FIndex = Index;
  FCourant = LireFicheVehiculeTVTS(FCodes[Index]).value_or(TFicheVehiculeTVTS{});
  FEdition = false;
  Afficher();
}

// Fills the controls from FCourant. The order counts: FAffichage must be true before the first
// setChecked, and it goes back to false before RafraichirAffichage sets the labels, the visibility
// and the radio buttons. An absent CO2 or kilometre figure shows as empty text, while a stored 0
// shows as "0"; a power of 0 shows as empty.
void TFormAsSaisieTvts::Afficher() {
  FAffichage = true;
  const TFicheVehiculeTVTS& v = FCourant;
  DBEditTVTS_IMMAT->setText(Q(v.Immat));
  DBEditTVTS_MARQUE->setText(Q(v.Marque));
  DBEditTVTS_GENRE->setText(Q(v.Genre));
  DBEditTVTS_CARROSSERIE->setText(Q(v.Carrosserie));
  DBEditTVTS_PUISSANCE->setText(v.Puissance == 0 ? QString() : QString::number(v.Puissance));
  DBEditTVTS_CO2->setText(v.CO2 ? QString::number(*v.CO2) : QString());
  DBEditTVTS_ORGANISME->setText(Q(v.Organisme));
  DBEditTVTS_DATE_PREMIER->setText(TexteDate(v.DatePremier));
  DBEditTVTS_KMS->setText(v.Kms ? QString::number(*v.Kms) : QString());
  DBEditTVTS_REMPLACE->setText(Q(v.Remplace));
  const std::pair<QLineEdit*, const std::string*> affectation[] = {
      {DBEditTVTS_AFF_NOM, &v.AffNom},   {DBEditTVTS_AFF_NUMV, &v.AffNumV}, {DBEditTVTS_AFF_NATV, &v.AffNatV},
      {DBEditTVTS_AFF_CPLT, &v.AffCplt}, {DBEditTVTS_AFF_CP, &v.AffCP},     {DBEditTVTS_AFF_BUR, &v.AffBur}};
  for (const auto& [e, t] : affectation) e->setText(Q(*t));
  for (int k = 0; k < 5; ++k) {
    DBEditDateTVTS_ENT[k]->setText(TexteDate(v.Ent[k]));
    DBEditDateTVTS_SOR[k]->setText(TexteDate(v.Sor[k]));
  }
  const std::pair<QCheckBox*, bool> drapeaux[] = {
      {DBCheckBoxBicarburant, v.Bicarburant}, {DBCheckBoxSuperethanol, v.Superethanol}, {DBCheckBoxWLTP, v.WLTP},
      {DBCheckBoxCommunautaire, v.Communautaire}, {DBCheckBoxNonTVS, v.NonTVS}, {DBCheckBoxExonere, v.Exonere},
      {DBCheckBoxSalarie, v.Salarie}, {DBCheckBoxAffDir, v.AffDir}};
  for (const auto& [c, b] : drapeaux) c->setChecked(b);
  // The WLTP flag offered only to the vehicle that may be WLTP, as shown: closing on any other asks nothing of it.
  TFicheVehiculeTVTS montre = v;
  DBCheckBoxWLTP->setEnabled(GererWLTP(montre, TEtatLigneTVTS::Consultation));
  DBEditTVTS_KMS->setEnabled(v.Salarie);
  FAffichage = false;
  RafraichirAffichage();
}

// Sets what depends on the record as it is in FCourant, not on what the controls show, so handlers
// that react to a control call Lire first. Periods 2 to 5 appear for a rented vehicle; otherwise
// the first pair remains, with the registration and sale labels.
void TFormAsSaisieTvts::RafraichirAffichage() {
  const TFicheVehiculeTVTS& v = FCourant;
  const bool loue = v.Loue();
  LabelEnt1->setText(loue ? QString::fromUtf8("Location période début") : "Date d'immatriculation");
  LabelSor1->setText(loue ? QString::fromUtf8("Période fin") : "Date de cession");
  for (int k = 1; k < 5; ++k) {
    DBEditDateTVTS_ENT[k]->setVisible(loue);
    DBEditDateTVTS_SOR[k]->setVisible(loue);
  }
  EditExoneration->setEnabled(v.Exonere);
  XPBitBtnExo->setEnabled(v.Exonere);
  if (v.Exonere) {
    const std::string l = LibelleMotifTourisme(v.Motif);
    if (!l.empty()) EditExoneration->setText(Q(l));
  } else
    EditExoneration->clear();
  const std::string e = Trim(v.Energie);
  QButtonGroup* ge = RadioEnergie[0]->group();
  // In an exclusive group Qt refuses to uncheck the checked button, so exclusivity is lifted while
  // the three are set. Without this, a record with no energy would keep the choice of the vehicle
  // shown before, and Lire would store it.
  ge->setExclusive(false);
  for (int i = 0; i < 3; ++i) RadioEnergie[i]->setChecked(e == (i == 0 ? "E" : i == 1 ? "D" : "A"));
  ge->setExclusive(true);
  QButtonGroup* gc = RadioClasse[0]->group();
  gc->setExclusive(false);
  // An empty class checks no button. Any value other than "E" and "1" checks the third one, which
  // Lire reads back as "A".
  for (int i = 0; i < 3; ++i)
    RadioClasse[i]->setChecked(!v.Classe.empty() && (i == 0 ? v.Classe == "E" : i == 1 ? v.Classe == "1" : v.Classe != "E" && v.Classe != "1"));
  gc->setExclusive(true);
  const TAbattementAffiche a = AbattementAffiche(v, DateRevision());
  DBCheckBoxSuperethanol->setVisible(DateRevision() >= EncodeDate(2025, 1, 1));
  StaticTextPF->setVisible(a == TAbattementAffiche::Puissance);
  StaticTextTaux->setVisible(a == TAbattementAffiche::CO2);
  if (a == TAbattementAffiche::Puissance) StaticTextPF->setText(QString::number(CalculerAbattementCV(v.Puissance)));
  if (a == TAbattementAffiche::CO2) StaticTextTaux->setText(QString::number(CalculerAbattementCO2Super(v.CO2.value_or(0))));
}

// Copies the controls into FCourant without checking them. Code and Motif have no control to be
// read from: Code is left alone, and Motif is kept while the exemption box is ticked and set to 0
// otherwise.
void TFormAsSaisieTvts::Lire() {
  TFicheVehiculeTVTS& v = FCourant;
  v.Immat = Trim(S(DBEditTVTS_IMMAT));
  v.Marque = S(DBEditTVTS_MARQUE);
  v.Genre = DBEditTVTS_GENRE->text().toUpper().toStdString();
  v.Carrosserie = S(DBEditTVTS_CARROSSERIE);
  v.Puissance = LireEntier(DBEditTVTS_PUISSANCE).value_or(0);
  v.CO2 = LireEntier(DBEditTVTS_CO2);
  v.Organisme = S(DBEditTVTS_ORGANISME);
  v.DatePremier = LireDate(DBEditTVTS_DATE_PREMIER);
  v.Kms = LireEntier(DBEditTVTS_KMS);
  v.Remplace = Trim(S(DBEditTVTS_REMPLACE));
  v.AffNom = S(DBEditTVTS_AFF_NOM);
  v.AffNumV = S(DBEditTVTS_AFF_NUMV);
  v.AffNatV = S(DBEditTVTS_AFF_NATV);
  v.AffCplt = S(DBEditTVTS_AFF_CPLT);
  v.AffCP = S(DBEditTVTS_AFF_CP);
  v.AffBur = S(DBEditTVTS_AFF_BUR);
  for (int k = 0; k < 5; ++k) {
    v.Ent[k] = LireDate(DBEditDateTVTS_ENT[k]);
    v.Sor[k] = LireDate(DBEditDateTVTS_SOR[k]);
  }
  v.Bicarburant = DBCheckBoxBicarburant->isChecked();
  v.Superethanol = DBCheckBoxSuperethanol->isChecked();
  v.WLTP = DBCheckBoxWLTP->isChecked();
  v.Communautaire = DBCheckBoxCommunautaire->isChecked();
  v.NonTVS = DBCheckBoxNonTVS->isChecked();
  v.Exonere = DBCheckBoxExonere->isChecked();
  if (!v.Exonere) v.Motif = 0;
  v.Salarie = DBCheckBoxSalarie->isChecked();
  // Kilometres only for an employee's car: a figure typed before goes to 0, an empty one stays empty.
  if (!v.Salarie && v.Kms) v.Kms = 0;
  v.AffDir = DBCheckBoxAffDir->isChecked();
  // checkedId is -1 when no button is checked, and the stored value is then kept. An energy code
  // with no button of its own thus survives a read.
  const int e = RadioEnergie[0]->group()->checkedId();
  if (e >= 0) v.Energie = e == 0 ? "E" : e == 1 ? "D" : "A";
  const int c = RadioClasse[0]->group()->checkedId();
  if (c >= 0) v.Classe = c == 0 ? "E" : c == 1 ? "1" : "A";
}

// Finds the control to focus for a refusal. Periods count from 1, so period 3 gives element 2; 0,
// a refusal tied to no period, falls on the first one. A missing motive points to the check box
// because the motive field is read-only.
QWidget* TFormAsSaisieTvts::Controle(const TRefusTVTS& R) {
  const int k = R.Periode > 0 ? R.Periode - 1 : 0;
  switch (R.Champ) {
    case TChampTVTS::DatePremier: return DBEditTVTS_DATE_PREMIER;
    case TChampTVTS::Puissance: return DBEditTVTS_PUISSANCE;
    case TChampTVTS::Ent: return DBEditDateTVTS_ENT[k];
    case TChampTVTS::Sor: return DBEditDateTVTS_SOR[k];
    case TChampTVTS::CO2: return DBEditTVTS_CO2;
    case TChampTVTS::Motif: return DBCheckBoxExonere;
    case TChampTVTS::Energie: return RadioEnergie[0];
    default: return DBEditTVTS_IMMAT;
  }
}

// Reads the controls and saves the record, even when FEdition is false. The exception is the state
// with no row at all: no index, code 0 and nothing changed, which returns true without saving.
// Callers must stop on false.
bool TFormAsSaisieTvts::Valider() {
  if (FIndex < 0 && FCourant.Code == 0 && !FEdition) return true;
  return Executer([this] {
    Lire();
    // The save works on a copy. After a refusal FCourant still holds what the user typed, with its
    // own code, so a new row is still seen as new at the next attempt.
    TFicheVehiculeTVTS v = FCourant;
    const std::optional<TRefusTVTS> r = EnregistrerVehiculeTVTS(v);
    if (r) {
      Controle(*r)->setFocus();
      KelMessageDlg::Afficher(r->Message, r->Boite == TBoiteTVTS::Information ? mtInformation : mtWarning, mbOKSeul);
      // Leaves the lambda before FCourant, FEdition and the list are updated; the message has
      // already been shown, and Executer's result tells the caller that the save did not go
      // through.
      throw EAbort("Opération abandonnée");
    }
    // Read before FCourant takes the saved record, whose code is then used to find the new row's
    // place in the reloaded list.
    const bool nouveau = FCourant.Code == 0;
    FCourant = v;
    FEdition = false;
    if (nouveau) {
      Charger();
      for (size_t i = 0; i < FCodes.size(); ++i)
        if (FCodes[i] == v.Code) FIndex = static_cast<int>(i);
    }
  });
}

// Starts a new record from a typed registration. Nothing is stored yet: FIndex -1 with FEdition
// true makes the next Valider save it. Returns false when the current row is refused, the dialog
// is cancelled or the registration exists already; in that last case the window moves to the
// existing vehicle.
bool TFormAsSaisieTvts::Ajouter() {
  if (!Valider()) return false;
  TFormAjoutEnreg dialogue(this);
  dialogue.LabelClePrimaire->setText(QString::fromUtf8("N° d'immatriculation"));
  dialogue.MaskEditClePrimaire->setMaxLength(10);
  // A registration is typed as it is written ("AB-123-CD"), not filtered as a code.
  dialogue.SurTouche = [](char32_t&) {};
  if (ExecuterModal(dialogue) != mrOk) return false;
  const std::string immat = dialogue.CodeSaisi();
  for (size_t i = 0; i < FCodes.size(); ++i) {
    const std::optional<TFicheVehiculeTVTS> v = LireFicheVehiculeTVTS(FCodes[i]);
    if (v && v->Immat == immat) {
      Deplacer(static_cast<int>(i));
      KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
      return false;
    }
  }
  FCourant = TFicheVehiculeTVTS{};
  FCourant.Immat = immat;
  FIndex = -1;
  FEdition = true;
  Afficher();
  // Comes after Afficher, which sets this box too. It stays off until the genre or the first
  // registration date is entered, as their handlers decide again.
  DBCheckBoxWLTP->setEnabled(false);
  DBEditTVTS_MARQUE->setFocus();
  return true;
}

void TFormAsSaisieTvts::Chercher() {
  if (!Valider()) return;
  TMemTable lignes;
  const std::pair<const char*, const char*> colonnes[] = {
      {"TVTS_IMMAT", "Immatriculation"}, {"TVTS_MARQUE", "Marque"}, {"TVTS_ORGANISME", "Organisme"},
      {"TVTS_ENT1", "Date début"},       {"TVTS_SOR1", "Date fin"}, {"TVTS_ENERGIE", "Energie"},
      {"TVTS_WLTP", "WLTP"},             {"TVTS_EXONERE", "Exonérer"}};
  for (const auto& [c, l] : colonnes) lignes.FieldDefs().Add(c, ftString, 60);
  lignes.FieldDefs().Add("TVTS_CODE", ftInteger);
  lignes.Open();
  for (const auto& [c, l] : colonnes) lignes.FieldByName(c).SetDisplayLabel(l);
  lignes.FieldByName("TVTS_CODE").SetVisible(false);
  const auto oui = [](bool B) { return std::string(B ? "OUI" : "NON"); };
  for (const TFicheVehiculeTVTS& v : VehiculesTVTS(false)) {
    lignes.Append();
    // The values are matched to colonnes by position, so a column added or moved there needs the
    // same change here. A date of 0 means none and gives an empty cell.
    const std::string valeurs[] = {v.Immat, v.Marque, v.Organisme, v.Ent[0] == 0 ? std::string() : DateToStr(v.Ent[0]),
                                   v.Sor[0] == 0 ? std::string() : DateToStr(v.Sor[0]), v.Energie, oui(v.WLTP), oui(v.Exonere)};
    for (size_t i = 0; i < std::size(colonnes); ++i) lignes.FieldByName(colonnes[i].first).SetAsString(valeurs[i]);
    lignes.FieldByName("TVTS_CODE").SetAsInteger(v.Code);
    lignes.Post();
  }
  // Opens the list on the vehicle now shown.
  lignes.Locate("TVTS_IMMAT", {Variant(FCourant.Immat)}, 0);
  if (!ChoisirLigne(lignes, "Sélection", "TVTS_IMMAT")) return;
  // The hidden code column links the chosen line back to FCodes, so the result does not depend on
  // the order of the list shown.
  const int32_t code = lignes.FieldByName("TVTS_CODE").AsInteger();
  for (size_t i = 0; i < FCodes.size(); ++i)
    if (FCodes[i] == code) Deplacer(static_cast<int>(i));
  RafraichirAffichage();
}

void TFormAsSaisieTvts::ChoisirGenre() {
  TMemTable genres;
  genres.FieldDefs().Add("GENRE_CODE", ftString, 4);
  genres.FieldDefs().Add("GENRE_LIBELLE", ftString, 60);
  genres.Open();
  genres.FieldByName("GENRE_CODE").SetDisplayLabel("Code");
  genres.FieldByName("GENRE_LIBELLE").SetDisplayLabel("Libellé");
  for (const auto& [code, libelle] : GenresTourisme()) {
    genres.Append();
    genres.FieldByName("GENRE_CODE").SetAsString(code);
    genres.FieldByName("GENRE_LIBELLE").SetAsString(libelle);
    genres.Post();
  }
  genres.Locate("GENRE_CODE", {Variant(S(DBEditTVTS_GENRE))}, 0);
  if (!ChoisirLigne(genres, "Genre", "GENRE_CODE")) return;
  // setText below does not emit textEdited, so the change is marked by hand. Lire then brings the
  // genre into FCourant before GererWLTP looks at it.
  FEdition = true;
  DBEditTVTS_GENRE->setText(Q(genres.FieldByName("GENRE_CODE").AsString()));
  Lire();
  DBCheckBoxWLTP->setEnabled(GererWLTP(FCourant, TEtatLigneTVTS::Edition));
  DBCheckBoxWLTP->setChecked(FCourant.WLTP);
}

void TFormAsSaisieTvts::ChoisirVehiculeRemplace() {
  // The vehicle itself is left out of the choices. A new row has code 0, so the test then excludes
  // no stored vehicle.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT TVTS_IMMAT, TVTS_MARQUE FROM TVTS WHERE (TVTS_CODE <> %d) AND TVTS_MARCHANDISE = ",
                              FCourant.Code) +
                           tvts::LitBool(false));
  q->FieldByName("TVTS_IMMAT").SetDisplayLabel("Immatriculation");
  q->FieldByName("TVTS_MARQUE").SetDisplayLabel("Marque");
  if (!ChoisirLigne(*q, "Sélection", "TVTS_IMMAT")) return;
  FEdition = true;
  DBEditTVTS_REMPLACE->setText(Q(q->FieldByName("TVTS_IMMAT").AsString()));
  // Saves at once; Valider's own Lire picks up the registration just written in the field.
  Valider();
}

void TFormAsSaisieTvts::ChoisirMotif() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_REVISION", "SELECT MET_ID, MET_LIBELLE FROM MOTIF_EXONERATION_TOURISME");
  q->FieldByName("MET_LIBELLE").SetDisplayLabel("Libellé");
  q->FieldByName("MET_ID").SetDisplayLabel("N°");
  if (!ChoisirLigne(*q, "Motif d'exonération", "MET_LIBELLE")) return;
  FEdition = true;
  // Written straight into FCourant, since Lire does not take the motive from the text field. It
  // survives the Lire inside Valider because the exemption box, which enables this button, is
  // ticked.
  FCourant.Motif = q->FieldByName("MET_ID").AsInteger();
  EditExoneration->setText(Q(q->FieldByName("MET_LIBELLE").AsString()));
  Valider();
}

void TFormAsSaisieTvts::Supprimer() {
  if (KelMessageDlg::Afficher("Attention !\r\nVous allez supprimer ce véhicule, êtes vous sûr ?", mtConfirmation, mbYesNo) == mrYes) {
    // A new row with code 0 was never stored, so there is nothing to delete and it is just
    // dropped.
    if (FCourant.Code != 0) SupprimerVehiculeTVTS(FCourant.Code);
    Charger();
    // FIndex, FCourant and FEdition are reset before Deplacer(0) so that its call to Valider
    // returns at once. With the old values left in place, Valider would try to save the vehicle
    // just deleted.
    FIndex = -1;
    FCourant = TFicheVehiculeTVTS{};
    FEdition = false;
    if (FCodes.empty()) {
      done(mrCancel);
      return;
    }
    Deplacer(0);
    return;
  }
  RafraichirAffichage();
}

// Closing passes through here, by "&Valider" or by Escape; returning without calling the base done
// keeps the window open. After the last vehicle is deleted, its registration is still in the
// field, so nouveauVide is false; the empty list and the cleared FEdition are what skip the save.
void TFormAsSaisieTvts::done(int Resultat) {
  // A new row left without a registration number is dropped, as the add dialog cancelled.
  const bool nouveauVide = FCourant.Code == 0 && DBEditTVTS_IMMAT->text().trimmed().isEmpty();
  if (!nouveauVide && (!FCodes.empty() || FEdition)) {
    bool ok = Executer([this] {
      Lire();
      // From 2025 the class is worked out again at closing instead of being left to the radio
      // buttons.
      if (DateRevision() >= EncodeDate(2025, 1, 1)) {
        const std::string c = DeterminerClasse(FCourant);
        if (c != FCourant.Classe) {
          FCourant.Classe = c;
          FEdition = true;
        }
        // Needed before Valider, which reads the class back from the buttons: if DeterminerClasse
        // gives "E" while "1" is checked, the save would otherwise get "1" again.
        Afficher();
      }
    });
    if (!ok || !Valider()) return;
    // Asked after the save, so answering no keeps the window open on a record that is already
    // stored.
    if (DBCheckBoxWLTP->isEnabled() && !DBCheckBoxWLTP->isChecked() &&
        KelMessageDlg::Afficher("L'option \"véhicule qui relève du dispositif d'immatriculation WLTP\" n'est pas activée.\r\n"
                                "Voulez-vous vraiment quitter la saisie ?",
                                mtInformation, mbYesNo) != mrYes)
      return;
    // Set after Valider, when FCourant is the saved record, so a vehicle just added gives its
    // stored code and not 0.
    if (FPassFermer) Vehicule = FCourant.Code;
  }
  FPassFermer = false;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
