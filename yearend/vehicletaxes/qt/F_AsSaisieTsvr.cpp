/*
 * Browses, edits, adds and deletes the heavy vehicles, one record at a time. FCodes holds the
 * codes of the stored vehicles, FIndex the position in that list (-1 for a new vehicle or none)
 * and FCourant the record being edited. Afficher copies FCourant to the controls and Lire copies
 * them back; Completer calls Lire and fills in derived values, and Valider stores the record if
 * FEdition says it changed. Moving, adding and searching call Valider first, so a refused record
 * stays on screen.
 */
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/qt/SaisieVehiculeQt.h"
#include "yearend/vehicletaxes/qt/F_AsPeriodeUsageTsvr.h"

namespace kel {

namespace {

using saisie_vehicule::Executer;
using saisie_vehicule::LireDate;
using saisie_vehicule::LireEntier;
using saisie_vehicule::Q;
using saisie_vehicule::S;
using saisie_vehicule::TexteDate;

// The weight in tonnes, with a comma or a point; empty is 0.
double LirePoids(QLineEdit* E) {
  const std::string t = Trim(S(E));
  if (t.empty()) return 0;
  double v = 0;
  // Both spellings are tried, so the result does not depend on which separator TryStrToFloat
  // accepts: "12.5" is tried as "12,5", then as "12.5".
  std::string virgule = t;
  for (char& c : virgule)
    if (c == '.') c = ',';
  std::string point = t;
  for (char& c : point)
    if (c == ',') c = '.';
  if (!TryStrToFloat(virgule, v) && !TryStrToFloat(point, v)) {
    // The focus moves before the throw, so the user is already on the field when the window is
    // active again.
    E->setFocus();
    throw EGestion("La valeur \"" + t + "\" n'est pas un poids valide !");
  }
  return v;
}
QString TextePoids(double P) {
  // Zero is shown as an empty field, which LirePoids reads back as 0.
  if (P == 0) return QString();
  // QString::number writes a point whatever the locale, so the trimming looks for a point and the
  // comma comes last. 12.5 goes "12.50", "12.5", "12,5"; 10 goes "10.00", "10.", "10", where the
  // point stops the loop before the zero of the ten.
  QString t = QString::number(P, 'f', 2);
  while (t.endsWith('0')) t.chop(1);
  if (t.endsWith('.')) t.chop(1);
  return t.replace('.', ',');
}

// Runs the chooser over the rows; true, the rows on the chosen one, on OK.

}  // namespace

TFormAsSaisieTsvr::TFormAsSaisieTsvr(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsSaisieTsvr");
  setWindowTitle(QString::fromUtf8("Saisie des véhicules lourds de transport de marchandises"));
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  principal->addLayout(gauche, 1);
  // textEdited is emitted for typing but not for setText, so filling the fields in Afficher does
  // not mark the record as changed. Code that sets a field on the user's behalf, such as the
  // choosers, must raise FEdition itself. A length of 0 sets no limit.
  const auto edit = [&](const char* Nom, QLineEdit*& E, int Longueur) {
    E = new QLineEdit(this);
    E->setObjectName(Nom);
    if (Longueur > 0) E->setMaxLength(Longueur);
    connect(E, &QLineEdit::textEdited, this, [this] { FEdition = true; });
    return E;
  };
  // The field was created as a child of the window; adding it to this layout makes it a child of
  // w, so field and button move as one.
  const auto ligneBouton = [&](QLineEdit* E, const char* Nom, QPushButton*& B) {
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(E, 1);
    B = new QPushButton("...", w);
    B->setObjectName(Nom);
    B->setAutoDefault(false);
    l->addWidget(B);
    return w;
  };
  auto* identite = new QFormLayout;
  gauche->addLayout(identite);
  identite->addRow(QString::fromUtf8("N° d'immatriculation  (A)"), edit("DBEditTVTS_IMMAT", DBEditTVTS_IMMAT, 10));
  identite->addRow("Marque                        (D.1)", edit("DBEditTVTS_MARQUE", DBEditTVTS_MARQUE, 40));
  // Created ahead of the row because ligneBouton takes the pointer by value. The field is
  // read-only: its text comes from the record or from ChoisirGenre.
  edit("DBEditTVTS_GENRE", DBEditTVTS_GENRE, 4);
  DBEditTVTS_GENRE->setReadOnly(true);
  identite->addRow(QString::fromUtf8("Type de véhicule"), ligneBouton(DBEditTVTS_GENRE, "XPBitBtnGenre", XPBitBtnGenre));
  identite->addRow("Type de carrosserie     (J.3)", edit("DBEditTVTS_CARROSSERIE", DBEditTVTS_CARROSSERIE, 40));
  ComboBoxEssieux = new QComboBox(this);
  ComboBoxEssieux->setObjectName("ComboBoxEssieux");
  identite->addRow("Nombre d'essieux ", ComboBoxEssieux);
  LabelPoids = new QLabel("Poids (tonnes)             (F.2)", this);
  LabelPoids->setObjectName("LabelPoids");
  identite->addRow(LabelPoids, edit("DBEditTVTS_POIDS", DBEditTVTS_POIDS, 5));
  identite->addRow("Organisme de location", edit("DBEditTVTS_ORGANISME", DBEditTVTS_ORGANISME, 50));
  identite->addRow(QString::fromUtf8("1ère mise en circulation  (B)"),
                   edit("DBEditDateTVTS_DATE_PREMIER", DBEditDateTVTS_DATE_PREMIER, 10));
  identite->addRow(QString::fromUtf8("1ère mise en cir. en France"),
                   edit("DBEditDateTVTS_DATE_PREMIER_FRANCE", DBEditDateTVTS_DATE_PREMIER_FRANCE, 10));
  auto* dates = new QGridLayout;
  gauche->addLayout(dates);
  LabelEnt1 = new QLabel("Date d'immatriculation", this);
  LabelSor1 = new QLabel("Date de cession", this);
  dates->addWidget(LabelEnt1, 0, 0);
  dates->addWidget(LabelSor1, 0, 1);
  // Five entry and exit pairs, named from 1 and indexed from 0. ActualiserAffichage shows the last
  // four for a rented vehicle only.
  for (int k = 0; k < 5; ++k) {
    dates->addWidget(edit(Format("DBEditDateTVTS_ENT%d", k + 1).c_str(), DBEditDateTVTS_ENT[k], 10), k + 1, 0);
    dates->addWidget(edit(Format("DBEditDateTVTS_SOR%d", k + 1).c_str(), DBEditDateTVTS_SOR[k], 10), k + 1, 1);
  }
  auto* affectation = new QGroupBox("Affectation", this);
  auto* la = new QFormLayout(affectation);
  la->addRow(QString::fromUtf8("Nom, qualité ou service "), edit("DBEditTVTS_AFF_NOM", DBEditTVTS_AFF_NOM, 50));
  la->addRow(QString::fromUtf8("Numéro"), edit("DBEditTVTS_AFF_NUMV", DBEditTVTS_AFF_NUMV, 10));
  la->addRow("Nature de la voie", edit("DBEditTVTS_AFF_NATV", DBEditTVTS_AFF_NATV, 50));
  la->addRow(QString::fromUtf8("Complément d'adresse"), edit("DBEditTVTS_AFF_CPLT", DBEditTVTS_AFF_CPLT, 50));
  la->addRow("Code postal", edit("DBEditTVTS_AFF_CP", DBEditTVTS_AFF_CP, 10));
  la->addRow("Bureau", edit("DBEditTVTS_AFF_BUR", DBEditTVTS_AFF_BUR, 50));
  gauche->addWidget(affectation);

  auto* drapeaux = new QVBoxLayout;
  gauche->addLayout(drapeaux);
  const auto coche = [&](const char* Nom, const char* Texte, QCheckBox*& C) {
    C = new QCheckBox(QString::fromUtf8(Texte), this);
    C->setObjectName(Nom);
    // clicked is not emitted by setChecked, so showing a record does not count as a change.
    connect(C, &QCheckBox::clicked, this, [this] { FEdition = true; });
    return C;
  };
  drapeaux->addWidget(coche("DBCheckBoxAffDir", "Véhicule affecté aux dirigeants ou aux cadres", DBCheckBoxAffDir));
  drapeaux->addWidget(coche("DBCheckBoxSalarie", "Véhicule loué ou possédé par un salarié", DBCheckBoxSalarie));
  auto* kms = new QHBoxLayout;
  LabelKms = new QLabel(QString::fromUtf8("Kilomètres parcourus"), this);
  kms->addWidget(LabelKms);
  kms->addWidget(edit("DBEditTVTS_KMS", DBEditTVTS_KMS, 9));
  drapeaux->addLayout(kms);
  drapeaux->addWidget(
      coche("DBCheckBoxSuspension", "Présence d'un système de suspension pneumatique", DBCheckBoxSuspension));
  drapeaux->addWidget(coche("DBCheckBoxRailRoute", "Véhicule rail-route", DBCheckBoxRailRoute));
  auto* exo = new QHBoxLayout;
  exo->addWidget(coche("DBCheckBoxExonere", "Véhicule exonéré/exempté", DBCheckBoxExonere));
  // This field shows the wording of the reason. Lire does not read it: the value that counts is
  // FCourant.Motif.
  edit("EditExoneration", EditExoneration, 0);
  EditExoneration->setReadOnly(true);
  exo->addWidget(ligneBouton(EditExoneration, "XPBitBtnExo", XPBitBtnExo), 1);
  drapeaux->addLayout(exo);
  auto* usage = new QHBoxLayout;
  usage->addWidget(coche("DBCheckBoxPeriodeUsage", "Périodes d'usages", DBCheckBoxPeriodeUsage));
  XPBitBtnPeriodeUsage = new QPushButton("...", this);
  XPBitBtnPeriodeUsage->setObjectName("XPBitBtnPeriodeUsage");
  XPBitBtnPeriodeUsage->setAutoDefault(false);
  usage->addWidget(XPBitBtnPeriodeUsage);
  usage->addStretch();
  drapeaux->addLayout(usage);
  auto* remplace = new QGroupBox(QString::fromUtf8("Véhicule à remplacer "), this);
  auto* lr = new QFormLayout(remplace);
  edit("DBEditTVTS_REMPLACE", DBEditTVTS_REMPLACE, 10);
  lr->addRow(QString::fromUtf8("N° immatriculation "),
             ligneBouton(DBEditTVTS_REMPLACE, "XPBitBtnChoixVehicule", XPBitBtnChoixVehicule));
  gauche->addWidget(remplace);

  // Typing rules.
  connect(DBEditTVTS_ORGANISME, &QLineEdit::editingFinished, this, [this] {
    // Leaving the field switches the window between an owned and a rented vehicle, which changes
    // the date labels and the number of date pairs shown.
    FCourant.Organisme = S(DBEditTVTS_ORGANISME);
    ActualiserAffichage();
  });
  DBEditTVTS_GENRE->installEventFilter(this);
  // textChanged is used because the text of this read-only field changes through setText, which
  // textEdited would not report. The axle list thus follows both a record shown and a type chosen.
  connect(DBEditTVTS_GENRE, &QLineEdit::textChanged, this, [this](const QString& T) {
    RemplirEssieux();
    ComboBoxEssieux->setEnabled(!T.isEmpty());
  });
  // activated reports a choice by the user and not the refilling done by RemplirEssieux, so
  // showing a record leaves FEdition down.
  connect(ComboBoxEssieux, &QComboBox::activated, this, [this] { FEdition = true; });
  connect(DBCheckBoxExonere, &QCheckBox::toggled, this, [this](bool Coche) {
    XPBitBtnExo->setEnabled(Coche);
    EditExoneration->setEnabled(Coche);
    if (!Coche) EditExoneration->clear();
  });
  connect(DBCheckBoxPeriodeUsage, &QCheckBox::toggled, XPBitBtnPeriodeUsage, &QWidget::setEnabled);
  connect(DBCheckBoxSalarie, &QCheckBox::toggled, this, [this](bool Coche) {
    LabelKms->setEnabled(Coche);
    DBEditTVTS_KMS->setEnabled(Coche);
    // While Afficher runs, FAffichage blocks this reset; otherwise unticking the box for the next
    // vehicle would put "0" over the mileage just shown, including an empty one that stands for no
    // value.
    if (!Coche && !FAffichage) DBEditTVTS_KMS->setText("0");
  });
  connect(XPBitBtnGenre, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirGenre(); }); });
  connect(XPBitBtnExo, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirMotif(); }); });
  connect(XPBitBtnChoixVehicule, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirVehiculeRemplace(); }); });
  connect(XPBitBtnPeriodeUsage, &QPushButton::clicked, this, [this] { Executer([this] { OuvrirPeriodesUsage(); }); });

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
  BitBtnFermer->setDefault(true);
  droite->addStretch();
  // Deplacer ignores an index out of range, so these four handlers need no test of their own. On
  // the first vehicle "<" asks for -1 and nothing happens; on a new one, where FIndex is -1, ">"
  // asks for 0 and goes to the first stored vehicle.
  connect(BitBtnPremier, &QPushButton::clicked, this, [this] { Deplacer(0); });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Deplacer(FIndex - 1); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Deplacer(FIndex + 1); });
  connect(BitBtnDernier, &QPushButton::clicked, this, [this] { Deplacer(static_cast<int>(FCodes.size()) - 1); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // Lowered first, because the Deplacer(0) below calls Valider. With no code, no index and no
      // change, Valider returns at once and the dropped vehicle is not stored.
      FEdition = false;
      if (FIndex >= 0) {
        // The stored record is read again to replace what was typed. If it no longer exists,
        // value_or gives an empty one.
        FCourant = LireFicheVehiculeTVTS(FCodes[FIndex]).value_or(TFicheVehiculeTVTS{});
        Afficher();
        return;
      }
      // A new vehicle not yet stored is dropped.
      FCourant = TFicheVehiculeTVTS{};
      if (FCodes.empty())
        Afficher();
      else
        Deplacer(0);
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    // An entry that cannot be read stops the closing here, before the flags are raised. FEstFermer
    // then tells done that Completer has already run, and FPassFermer asks it to hand the
    // vehicle's code back in Vehicule.
    if (!Executer([this] { Completer(); })) return;
    FEstFermer = true;
    FPassFermer = true;
    done(mrOk);
  });
  resize(760, 760);
  ApresCreation();
}

// Defined in this file because destroying the unique_ptr to the periods window needs its complete
// type, which the include above provides.
TFormAsSaisieTsvr::~TFormAsSaisieTsvr() = default;

// True only when the window closed with mrOk. The flags are lowered afterwards because the same
// object can be shown again.
bool TFormAsSaisieTsvr::AfficherFeuille() {
  const bool r = ExecuterModal(*this) == mrOk;
  FPassFermer = false;
  FEstFermer = false;
  return r;
}

void TFormAsSaisieTsvr::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] {
    Charger();
    // The state is reset before Deplacer is called, otherwise its Valider could post a record left
    // from the previous showing.
    FIndex = -1;
    FCourant = TFicheVehiculeTVTS{};
    FEdition = false;
    // Starts on the vehicle asked for in Vehicule, or on the first one if it is 0 or not found.
    // With codes 4, 9 and 12, asking for 9 gives index 1 and asking for 7 gives 0.
    int index = FCodes.empty() ? -1 : 0;
    for (size_t i = 0; i < FCodes.size(); ++i)
      if (FCodes[i] == Vehicule && Vehicule != 0) index = static_cast<int>(i);
    if (index < 0) {
      Afficher();
      // No heavy vehicle yet: the key dialog asks the first one; cancelling it closes the window.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Queued, so that showEvent has returned before the modal key dialog opens.
            bool ajoute = false;
            Executer([&] {
              Ajouter();
              // Ajouter returns normally when its dialog is cancelled, so success is read from the
              // state: a vehicle is selected, or a new one is being edited.
              ajoute = FIndex >= 0 || FEdition;
            });
            // The base version is called directly, which skips the checks of this class's done;
            // there is no vehicle to post.
            if (!ajoute) TFicheBDD::done(mrCancel);
          },
          Qt::QueuedConnection);
      return;
    }
    Deplacer(index);
    DBEditTVTS_IMMAT->setFocus();
  });
}

// Keeps the codes only; each move reads its record again. FIndex is not adjusted, so a caller must
// set it again after the list is rebuilt.
void TFormAsSaisieTsvr::Charger() {
  FCodes.clear();
  for (const TFicheVehiculeTVTS& v : VehiculesTVTS(true)) FCodes.push_back(v.Code);
}

void TFormAsSaisieTsvr::Deplacer(int Index) {
  // Covers the ends of the list and the empty list, where the last position comes out as -1.
  if (Index < 0 || Index >= static_cast<int>(FCodes.size())) return;
  // A move posts the record shown, with its checks, even towards that same record.
  if (!Valider()) return;
  FIndex = Index;
  FCourant = LireFicheVehiculeTVTS(FCodes[Index]).value_or(TFicheVehiculeTVTS{});
  FEdition = false;
  Afficher();
}

void TFormAsSaisieTsvr::Afficher() {
  // Held up until the end so that the mileage handler can tell a record being shown from a box the
  // user unticks.
  FAffichage = true;
  const TFicheVehiculeTVTS& v = FCourant;
  DBEditTVTS_IMMAT->setText(Q(v.Immat));
  DBEditTVTS_MARQUE->setText(Q(v.Marque));
  DBEditTVTS_GENRE->setText(Q(v.Genre));
  DBEditTVTS_CARROSSERIE->setText(Q(v.Carrosserie));
  DBEditTVTS_POIDS->setText(TextePoids(v.Poids));
  DBEditTVTS_ORGANISME->setText(Q(v.Organisme));
  DBEditDateTVTS_DATE_PREMIER->setText(TexteDate(v.DatePremier));
  DBEditDateTVTS_DATE_PREMIER_FRANCE->setText(TexteDate(v.DatePremierFrance));
  // No mileage gives an empty field, while a stored 0 gives "0".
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
      {DBCheckBoxAffDir, v.AffDir},       {DBCheckBoxSalarie, v.Salarie},     {DBCheckBoxSuspension, v.Suspension},
      {DBCheckBoxRailRoute, v.RailRoute}, {DBCheckBoxExonere, v.Exonere},     {DBCheckBoxPeriodeUsage, v.PeriodeUsage}};
  for (const auto& [c, b] : drapeaux) c->setChecked(b);
  // Set here as well because toggled is not emitted when the box keeps its state from one vehicle
  // to the next.
  LabelKms->setEnabled(v.Salarie);
  DBEditTVTS_KMS->setEnabled(v.Salarie);
  // textChanged is silent when two vehicles in a row have the same type, so the list is refilled
  // here to select this vehicle's axles.
  RemplirEssieux();
  ActualiserAffichage();
  // The record holds the number of the reason and the wording is looked up. Two exempt vehicles in
  // a row emit no toggled, so the text must be replaced here.
  EditExoneration->setText(v.Exonere ? Q(LibelleMotifEssieu(v.Motif)) : QString());
  FAffichage = false;
}

void TFormAsSaisieTsvr::ActualiserAffichage() {
  // Rental is judged from the field on screen rather than from FCourant, and an organisation made
  // of spaces counts as none.
  const bool loue = !Trim(S(DBEditTVTS_ORGANISME)).empty();
  LabelEnt1->setText(loue ? QString::fromUtf8("Location période début") : "Date d'immatriculation");
  LabelSor1->setText(loue ? QString::fromUtf8("Période fin") : "Date de cession");
  // Starts at 1 because the first pair serves both cases: registration and sale, or the first
  // rental period. Hiding the others does not empty them, and Lire still reads all five pairs.
  for (int k = 1; k < 5; ++k) {
    DBEditDateTVTS_ENT[k]->setVisible(loue);
    DBEditDateTVTS_SOR[k]->setVisible(loue);
  }
  const bool exonere = DBCheckBoxExonere->isChecked();
  XPBitBtnExo->setEnabled(exonere);
  EditExoneration->setEnabled(exonere);
  if (!exonere) EditExoneration->clear();
  XPBitBtnPeriodeUsage->setEnabled(DBCheckBoxPeriodeUsage->isChecked());
  if (!DBEditTVTS_GENRE->text().isEmpty()) ComboBoxEssieux->setEnabled(true);
}

void TFormAsSaisieTsvr::RemplirEssieux() {
  const TEssieuxGenre e = EssieuxDuGenre(DBEditTVTS_GENRE->text().toStdString());
  // For a type that is not known, the weight label keeps its previous wording.
  if (e.Connu) LabelPoids->setText(Q(e.LibellePoids));
  ComboBoxEssieux->clear();
  for (const std::string& i : e.Items) ComboBoxEssieux->addItem(Q(i));
  // The selection comes from the record, not from the list's earlier state. findText gives -1 for
  // a text that is not in the list, which leaves nothing selected and an empty currentText.
  ComboBoxEssieux->setCurrentIndex(ComboBoxEssieux->findText(Q(FCourant.Essieux)));
}

// Copies the controls into FCourant without touching FEdition. The axles and the exemption reason
// are not read here: Completer passes on the first and ChoisirMotif sets the second. A weight that
// cannot be read throws after the first fields have been copied, so callers run this inside
// Executer.
void TFormAsSaisieTsvr::Lire() {
  TFicheVehiculeTVTS& v = FCourant;
  v.Marchandise = true;
  v.Immat = Trim(S(DBEditTVTS_IMMAT));
  v.Marque = S(DBEditTVTS_MARQUE);
  v.Genre = S(DBEditTVTS_GENRE);
  v.Carrosserie = S(DBEditTVTS_CARROSSERIE);
  // A weight left as shown keeps the one stored: the field shows it to two decimals.
  if (DBEditTVTS_POIDS->text() != TextePoids(v.Poids)) v.Poids = LirePoids(DBEditTVTS_POIDS);
  v.Organisme = S(DBEditTVTS_ORGANISME);
  v.DatePremier = LireDate(DBEditDateTVTS_DATE_PREMIER);
  v.DatePremierFrance = LireDate(DBEditDateTVTS_DATE_PREMIER_FRANCE);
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
  v.AffDir = DBCheckBoxAffDir->isChecked();
  v.Salarie = DBCheckBoxSalarie->isChecked();
  // Overrides the field just read: without the employee box the mileage is 0, even where the
  // record had no value.
  if (!v.Salarie) v.Kms = 0;
  v.Suspension = DBCheckBoxSuspension->isChecked();
  v.RailRoute = DBCheckBoxRailRoute->isChecked();
  v.Exonere = DBCheckBoxExonere->isChecked();
  v.PeriodeUsage = DBCheckBoxPeriodeUsage->isChecked();
}

// The axle text of the list, no reason unless exempt, the first registration in France from the first registration.
// Run before every post: the list is not tied to the record, so an axle chosen then a move to another vehicle would
// otherwise keep the old one.
void TFormAsSaisieTsvr::Completer() {
  Lire();
  // The comparison must come after Lire and before CompleterVehiculeLourd, which brings the record
  // into line and would hide the differences. A vehicle with a first registration but no French
  // one is marked as changed although nobody typed, so that Valider stores the completed date.
  const std::string essieux = ComboBoxEssieux->currentText().toStdString();
  if (essieux != FCourant.Essieux || (!FCourant.Exonere && FCourant.Motif != 0) ||
      (FCourant.DatePremierFrance == 0 && FCourant.DatePremier != 0))
    FEdition = true;
  CompleterVehiculeLourd(FCourant, essieux);
  // The field must follow the record, or the next Lire would read the old empty text and undo the
  // completion.
  DBEditDateTVTS_DATE_PREMIER_FRANCE->setText(TexteDate(FCourant.DatePremierFrance));
}

// Turns a refusal into the control to focus. The caller uses the result without a test, so it must
// never be null; a field with no case of its own falls back to the registration.
QWidget* TFormAsSaisieTsvr::Controle(const TRefusTVTS& R) {
  // Periods count from 1 and the arrays from 0: period 3 leads to index 2. A refusal without a
  // period carries 0 and also gives index 0.
  const int k = R.Periode > 0 ? R.Periode - 1 : 0;
  switch (R.Champ) {
    case TChampTVTS::DatePremier: return DBEditDateTVTS_DATE_PREMIER;
    case TChampTVTS::Ent: return DBEditDateTVTS_ENT[k];
    case TChampTVTS::Sor: return DBEditDateTVTS_SOR[k];
    case TChampTVTS::DatePremierFrance: return DBEditDateTVTS_DATE_PREMIER_FRANCE;
    case TChampTVTS::Genre: return DBEditTVTS_GENRE;
    case TChampTVTS::Poids: return DBEditTVTS_POIDS;
    case TChampTVTS::Essieux: return ComboBoxEssieux;
    case TChampTVTS::PeriodeUsage: return DBCheckBoxPeriodeUsage;
    default: return DBEditTVTS_IMMAT;
  }
}

// Posts the record shown. True means the caller may go on: the record was stored, or there was
// nothing to refuse. Controler asks for the checks even on an unchanged record, as Chercher and
// done do.
bool TFormAsSaisieTsvr::Valider(bool Controler) {
  // No index, no code and no change is the state with no vehicle at all. A new vehicle differs
  // from it by FEdition, which Ajouter raises.
  if (FIndex < 0 && FCourant.Code == 0 && !FEdition) return true;
  return Executer([this, Controler] {
    // Must come before the test of FEdition, which it may raise.
    Completer();
    if (!FEdition && !Controler) return;
    // The work is done on a copy, so a refusal leaves FCourant as it was read from the screen.
    TFicheVehiculeTVTS v = FCourant;
    // An unchanged vehicle is only checked; a changed one is checked and stored.
    std::optional<TRefusTVTS> r = FEdition ? EnregistrerVehiculeTVTS(v) : ControlerSaisieLourd(v);
    if (r) {
      Controle(*r)->setFocus();
      KelMessageDlg::Afficher(r->Message, r->Boite == TBoiteTVTS::Information ? mtInformation : mtWarning, mbOKSeul);
      // The user has already seen the message; the exception leaves the lambda before the lines
      // that accept the record.
      throw EAbort("Opération abandonnée");
    }
    // Read before FCourant takes v, which after a first save carries the code assigned to the
    // vehicle.
    const bool nouveau = FCourant.Code == 0;
    FCourant = v;
    FEdition = false;
    if (nouveau) {
      // A new vehicle changes the list, so it is rebuilt and FIndex is found again by code instead
      // of being assumed to be the last.
      Charger();
      for (size_t i = 0; i < FCodes.size(); ++i)
        if (FCodes[i] == v.Code) FIndex = static_cast<int>(i);
    }
  });
}

void TFormAsSaisieTsvr::Ajouter() {
  // The vehicle on screen is posted first; if it is refused, no new one is started.
  if (!Valider()) return;
  TFormAjoutEnreg dialogue(this);
  dialogue.LabelClePrimaire->setText(QString::fromUtf8("N° d'immatriculation"));
  dialogue.MaskEditClePrimaire->setMaxLength(10);
  // A registration is typed as it is written ("AB-123-CD"), not filtered as a code.
  dialogue.SurTouche = [](char32_t&) {};
  if (ExecuterModal(dialogue) != mrOk) return;
  const std::string immat = dialogue.CodeSaisi();
  // A registration already in use leads to its vehicle instead of a second record. The comparison
  // is exact, so "AB-123-CD" and "AB123CD" count as two registrations.
  for (size_t i = 0; i < FCodes.size(); ++i) {
    const std::optional<TFicheVehiculeTVTS> v = LireFicheVehiculeTVTS(FCodes[i]);
    if (v && v->Immat == immat) {
      Deplacer(static_cast<int>(i));
      KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
      return;
    }
  }
  // Nothing is stored yet. The new vehicle lives in FCourant with code 0, index -1 and FEdition
  // raised, until the next Valider writes it or Annuler drops it.
  FCourant = TFicheVehiculeTVTS{};
  FCourant.Immat = immat;
  FCourant.Marchandise = true;
  FCourant.Communautaire = true;
  FIndex = -1;
  FEdition = true;
  Afficher();
  DBEditTVTS_MARQUE->setFocus();
}

void TFormAsSaisieTsvr::Supprimer() {
  if (KelMessageDlg::Afficher("Attention !\r\nVous allez supprimer ce véhicule, êtes vous sûr ?", mtConfirmation,
                              mbYesNo) == mrYes) {
    // Code 0 is a new vehicle with no stored row, so dropping it from memory is enough.
    if (FCourant.Code != 0) SupprimerVehiculeTVTS(FCourant.Code);
    Charger();
    // Without this reset, the Valider inside Deplacer could post the vehicle that was just
    // deleted.
    FIndex = -1;
    FCourant = TFicheVehiculeTVTS{};
    FEdition = false;
  }
  FEstFermer = true;
  if (FCodes.empty()) {
    Afficher();
    // Calls the base version, so the window closes without going through the checks in done.
    TFicheBDD::done(mrCancel);
    return;
  }
  // These tests hold after a deletion, and the first remaining vehicle is shown. After a refusal
  // to delete they fail, and the current record stays in place.
  if (FIndex < 0 && FCourant.Code == 0 && !FEdition) Deplacer(0);
  ActualiserAffichage();
}

void TFormAsSaisieTsvr::Chercher() {
  // Changes are stored before the list is built, so the rows below include them. A refusal cancels
  // the search.
  if (!Valider(true)) return;
  TMemTable lignes;
  const std::pair<const char*, const char*> colonnes[] = {
      {"TVTS_IMMAT", "Immatriculation"},
      {"TVTS_MARQUE", "Marque"},
      {"TVTS_ORGANISME", "Organisme"},
      {"TVTS_ENT1", "Date début"},
      {"TVTS_SOR1", "Date fin"},
      {"TVTS_DATE_PREMIER_FRANCE", "Date première Immat. France"},
      {"TVTS_POIDS", "Poids"},
      {"TVTS_ESSIEUX", "Essieux"},
      {"TVTS_SYS_SUSP_PNEU", "Système de suspension pneumatique"},
      {"TVTS_RAIL_ROUTE", "Rail-route"},
      {"TVTS_EXONERE", "Exonere"},
      {"TVTS_EST_PERIODE_USAGE", "Périodes d'usages"}};
  // The visible columns are all text because dates, weights and yes/no values are formatted before
  // they are put in the rows.
  for (const auto& [c, l] : colonnes) lignes.FieldDefs().Add(c, ftString, 60);
  lignes.FieldDefs().Add("TVTS_CODE", ftInteger);
  lignes.Open();
  for (const auto& [c, l] : colonnes) lignes.FieldByName(c).SetDisplayLabel(l);
  // The code stays hidden from the user but identifies the chosen vehicle once the chooser
  // returns.
  lignes.FieldByName("TVTS_CODE").SetVisible(false);
  const auto oui = [](bool B) { return std::string(B ? "OUI" : "NON"); };
  for (const TFicheVehiculeTVTS& v : VehiculesTVTS(true)) {
    lignes.Append();
    // The order must match colonnes, since the two arrays are paired by index below. A column
    // added to one needs its value at the same place in the other, or the loop reads past the end.
    const std::string valeurs[] = {v.Immat,
                                   v.Marque,
                                   v.Organisme,
                                   v.Ent[0] == 0 ? std::string() : DateToStr(v.Ent[0]),
                                   v.Sor[0] == 0 ? std::string() : DateToStr(v.Sor[0]),
                                   v.DatePremierFrance == 0 ? std::string() : DateToStr(v.DatePremierFrance),
                                   TextePoids(v.Poids).toStdString(),
                                   v.Essieux,
                                   oui(v.Suspension),
                                   oui(v.RailRoute),
                                   oui(v.Exonere),
                                   oui(v.PeriodeUsage)};
    for (size_t i = 0; i < std::size(colonnes); ++i) lignes.FieldByName(colonnes[i].first).SetAsString(valeurs[i]);
    lignes.FieldByName("TVTS_CODE").SetAsInteger(v.Code);
    lignes.Post();
  }
  // Opens the chooser on the vehicle currently shown.
  lignes.Locate("TVTS_IMMAT", {Variant(FCourant.Immat)}, 0);
  if (!saisie_vehicule::ChoisirLigne(lignes, "Sélection", "TVTS_IMMAT")) return;
  const int32_t code = lignes.FieldByName("TVTS_CODE").AsInteger();
  for (size_t i = 0; i < FCodes.size(); ++i)
    if (FCodes[i] == code) Deplacer(static_cast<int>(i));
  ActualiserAffichage();
}

// Warns when the focus leaves a type that GenresLourds does not list, which a stored record may
// hold. It neither changes the text nor keeps the focus, and the event still goes on to the base
// class.
bool TFormAsSaisieTsvr::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBEditTVTS_GENRE && Event->type() == QEvent::FocusOut) {
    const std::string genre = S(DBEditTVTS_GENRE);
    const auto& genres = GenresLourds();
    if (!genre.empty() && std::none_of(genres.begin(), genres.end(), [&](const auto& G) { return G.first == genre; }))
      KelMessageDlg::Afficher("Ce genre de véhicule n'est pas présent dans la liste!", mtInformation, mbOKSeul);
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormAsSaisieTsvr::ChoisirGenre() {
  // The types come from a list in memory, and ChoisirLigne works on a dataset, hence this
  // temporary table.
  TMemTable genres;
  genres.FieldDefs().Add("GENRE_CODE", ftString, 4);
  genres.FieldDefs().Add("GENRE_LIBELLE", ftString, 50);
  genres.Open();
  genres.FieldByName("GENRE_CODE").SetDisplayLabel("Code");
  genres.FieldByName("GENRE_LIBELLE").SetDisplayLabel(QString::fromUtf8("Libellé").toStdString());
  for (const auto& [code, libelle] : GenresLourds()) {
    genres.Append();
    genres.FieldByName("GENRE_CODE").SetAsString(code);
    genres.FieldByName("GENRE_LIBELLE").SetAsString(libelle);
    genres.Post();
  }
  genres.Locate("GENRE_CODE", {Variant(S(DBEditTVTS_GENRE))}, 0);
  if (!saisie_vehicule::ChoisirLigne(genres, "Type de véhicule", "GENRE_CODE")) return;
  // setText does not emit textEdited, so the change is recorded by hand. The setText that follows
  // still emits textChanged, which refills the axle list for the new type.
  FEdition = true;
  DBEditTVTS_GENRE->setText(Q(genres.FieldByName("GENRE_CODE").AsString()));
}

void TFormAsSaisieTsvr::ChoisirMotif() {
  std::string sql = "SELECT MEE_ID, MEE_CODE_EXO, MEE_LIBELLE FROM MOTIF_EXONERATION_ESSIEU ";
  // Reason code 10 is offered for type "I" only; any other type, including an empty one, gets the
  // list without it.
  if (S(DBEditTVTS_GENRE) != "I") sql += "WHERE MEE_CODE_EXO <> 10";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", sql);
  q->FieldByName("MEE_LIBELLE").SetDisplayLabel(QString::fromUtf8("Libellé").toStdString());
  q->FieldByName("MEE_ID").SetDisplayLabel("N°");
  q->FieldByName("MEE_CODE_EXO").SetDisplayLabel("Code exonération");
  if (!saisie_vehicule::ChoisirLigne(*q, "Motif d'exonération", "MEE_LIBELLE")) return;
  FEdition = true;
  // Written straight into the record because Lire has no field for it. What is kept is MEE_ID, not
  // the MEE_CODE_EXO used in the filter.
  FCourant.Motif = q->FieldByName("MEE_ID").AsInteger();
  EditExoneration->setText(Q(q->FieldByName("MEE_LIBELLE").AsString()));
}

void TFormAsSaisieTsvr::ChoisirVehiculeRemplace() {
  // Lists the other goods vehicles: the current one is left out by its code, as a vehicle cannot
  // replace itself.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT TVTS_IMMAT, TVTS_MARQUE FROM TVTS WHERE (TVTS_CODE <> %d) AND TVTS_MARCHANDISE = ",
                              FCourant.Code) +
                           tvts::LitBool(true));
  q->FieldByName("TVTS_IMMAT").SetDisplayLabel("Immatriculation");
  q->FieldByName("TVTS_MARQUE").SetDisplayLabel("Marque");
  if (!saisie_vehicule::ChoisirLigne(*q, "Véhicule à remplacer", "TVTS_IMMAT")) return;
  FEdition = true;
  DBEditTVTS_REMPLACE->setText(Q(q->FieldByName("TVTS_IMMAT").AsString()));
  // The choice is posted at once. The result is not needed: a refusal shows its own message and
  // leaves the record on screen.
  Valider();
}

void TFormAsSaisieTsvr::OuvrirPeriodesUsage() {
  // Takes the values on screen, saved or not, so the periods are checked against the dates the
  // user sees.
  Lire();
  // Created once and reused. It has both a Qt parent and a unique_ptr, which is sound because the
  // member is destroyed before the base class deletes its children, and a destroyed child leaves
  // its parent's list.
  if (!FPeriodes) FPeriodes = std::make_unique<TFormAsPeriodeUsageTsvr>(this);
  TFormAsPeriodeUsageTsvr& p = *FPeriodes;
  p.FEstRail = FCourant.RailRoute;
  p.FEstExo = FCourant.Exonere;
  // Needed at each opening, since the periods window clears its Immat on closing.
  p.Immat = FCourant.Immat;
  p.DateImmatLoc = FCourant.Ent[0];
  p.DateMiseCrc = FCourant.DatePremier;
  p.DateMiseCrcFrance = FCourant.DatePremierFrance;
  // For a rented vehicle the first exit date ends a rental period and is not a sale, so no sale
  // date is passed.
  p.DateCesion = Trim(FCourant.Organisme).empty() ? FCourant.Sor[0] : 0;
  p.ShowModal();
}

// Resultat has no say in the saving: closing with mrCancel posts the record too, and a refusal
// returns before the base class, which keeps the window open.
void TFormAsSaisieTsvr::done(int Resultat) {
  // Nothing to post: no heavy vehicle, or a new one dropped before its registration was given.
  const bool rien = FCourant.Code == 0 && (FCodes.empty() || !FEdition) && Trim(S(DBEditTVTS_IMMAT)).empty();
  if (!rien) {
    // Closing by a way other than the Valider button is brought to the same state here: the record
    // is completed and its code will be handed back.
    if (!FEstFermer && !Trim(S(DBEditTVTS_IMMAT)).empty()) {
      if (!Executer([this] { Completer(); })) return;
      FPassFermer = true;
    }
    if (!Valider(true)) return;
    if (FPassFermer) {
      // Set after Valider, because a new vehicle gets its code there.
      Vehicule = FCourant.Code;
      FPassFermer = false;
    }
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
