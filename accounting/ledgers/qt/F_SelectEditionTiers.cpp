// The third parties list's selection window (see F_SelectEditionTiers.h).
#include "accounting/ledgers/qt/F_SelectEditionTiers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/ledgers/qt/OutilsSelectionEdition.h"
#include "data/U_KELQuery.h"
#include "entries/forms/SelectionCompte.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

// Collects the criteria for a printed list of third parties and hands them to the TEditionTiers
// held by a child print form. The ticked kind drives the window: RafraichirTypeTiers gives it to
// the edition, reads back that kind's bounds and resets the selection mode. PreparerEdition then
// copies the controls into the edition and has it prepare the list. Preview and print both go
// through PreparerEdition first, so neither works on criteria older than the screen.
TFormEditionTiers::TFormEditionTiers(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionTiers");
  setWindowTitle("Edition des tiers");
  FctCode = TEditionTiers::FctCode;
  DefinirQuickRep(Edition.QuickRep());
}

// FEdition is created before the body runs because the print button and RafraichirTypeTiers both
// use its Edition. It has this window as parent, so Qt deletes it with the window.
TFormSelectEditionTiers::TFormSelectEditionTiers(QWidget* Parent) : TFicheBDD(Parent), FEdition(new TFormEditionTiers(this)) {
  setObjectName("FormSelectEditionTiers");
  setWindowTitle("Liste des tiers");
  auto* racine = new QVBoxLayout(this);
  auto* type = new QGroupBox(this);
  auto* t = new QHBoxLayout(type);
  const char* const types[3] = {"Clients", "Fournisseurs", "Fournisseurs DAS2"};
  for (int i = 0; i < 3; ++i) {
    RadioTiers[i] = new QRadioButton(types[i], type);
    RadioTiers[i]->setObjectName(Format("RadioTiers%d", i).c_str());
    t->addWidget(RadioTiers[i]);
  }
  // Ticked before the toggled signals are connected, so RafraichirTypeTiers does not run while the
  // controls it touches are still unbuilt. The call at the end of the constructor does the first
  // fill.
  RadioTiers[0]->setChecked(true);
  racine->addWidget(type);
  auto* bornes = new QGridLayout;
  // The two modes in a box of their own: radio buttons are exclusive with every other one of their parent.
  auto* selection = new QGroupBox("Type de sélection  ", this);
  RadioButtonBorneTiers = new QRadioButton("Borne", selection);
  RadioButtonBorneTiers->setObjectName("RadioButtonBorneTiers");
  RadioButtonListeTiers = new QRadioButton("Liste", selection);
  RadioButtonListeTiers->setObjectName("RadioButtonListeTiers");
  RadioButtonBorneTiers->setChecked(true);
  auto* mode = new QHBoxLayout(selection);
  mode->addWidget(RadioButtonBorneTiers), mode->addWidget(RadioButtonListeTiers), mode->addStretch();
  bornes->addWidget(selection, 0, 0, 1, 3);
  LabelTiersDeb = new QLabel("Début ", this);
  LabelTiersFin = new QLabel("Fin ", this);
  EditTiersDeb = new QLineEdit(this);
  EditTiersDeb->setObjectName("EditTiersDeb");
  EditTiersFin = new QLineEdit(this);
  EditTiersFin->setObjectName("EditTiersFin");
  XPBitBtnDeb = new QToolButton(this);
  XPBitBtnDeb->setObjectName("XPBitBtnDeb");
  XPBitBtnFin = new QToolButton(this);
  XPBitBtnFin->setObjectName("XPBitBtnFin");
  for (QToolButton* b : {XPBitBtnDeb, XPBitBtnFin}) b->setText("...");
  MemoCptTiers = new QPlainTextEdit(this);
  MemoCptTiers->setObjectName("MemoCptTiers");
  MemoCptTiers->setReadOnly(true);
  MemoCptTiers->setMaximumHeight(60);
  MemoCptTiers->setVisible(false);
  bornes->addWidget(LabelTiersDeb, 1, 0), bornes->addWidget(EditTiersDeb, 1, 1), bornes->addWidget(XPBitBtnDeb, 1, 2);
  bornes->addWidget(LabelTiersFin, 2, 0), bornes->addWidget(EditTiersFin, 2, 1), bornes->addWidget(XPBitBtnFin, 2, 2);
  // The memo covers the same grid cells as the labels and edits of the range, and
  // RadioButtonBorneTiersClick shows one set or the other. Column 2 stays free for the "..."
  // buttons.
  bornes->addWidget(MemoCptTiers, 1, 0, 2, 2);
  racine->addLayout(bornes);
  PanelParamClient = new QWidget(this);
  PanelParamClient->setObjectName("PanelParamClient");
  auto* client = new QVBoxLayout(PanelParamClient);
  ComboBoxTierNivRel = new QComboBox(PanelParamClient);
  ComboBoxTierNivRel->setObjectName("ComboBoxTierNivRel");
  ComboBoxTierNivRel->addItem("Tous");
  // The position in the list is the value passed on: 0 for "Tous", 1 to 9 for the levels, 10 for
  // "Ne pas relancer". Inserting or sorting items would change what PreparerEdition sends.
  for (int i = 1; i <= 9; ++i) ComboBoxTierNivRel->addItem(QString::number(i));
  ComboBoxTierNivRel->addItem("Ne pas relancer");
  auto* niveau = new QFormLayout;
  niveau->addRow("Niveau de relance", ComboBoxTierNivRel);
  client->addLayout(niveau);
  auto* regl = new QGroupBox("Type de règlement", PanelParamClient);
  auto* r = new QVBoxLayout(regl);
  CheckBoxTypeReglTous = new QCheckBox("Tous", regl);
  CheckBoxTypeReglTous->setObjectName("CheckBoxTypeReglTous");
  r->addWidget(CheckBoxTypeReglTous);
  // These labels must keep the order of TEditionTiers::Reglements: box i takes its name from
  // letter i there, and PreparerEdition copies its tick to ReglementCoches[i].
  const char* const modes[9] = {"Aucun", "Prélèvement", "LCR magnétique", "Chèque", "Espèce", "Traite", "Carte bancaire", "Virement", "Acompte"};
  for (int i = 0; i < 9; ++i) {
    CheckBoxTypeRegl[i] = new QCheckBox(modes[i], regl);
    CheckBoxTypeRegl[i]->setObjectName(Format("CheckBoxTypeRegl%c", TEditionTiers::Reglements[i]).c_str());
    CheckBoxTypeRegl[i]->setChecked(true);
    r->addWidget(CheckBoxTypeRegl[i]);
  }
  CheckBoxTypeReglTous->setChecked(true);
  client->addWidget(regl);
  racine->addWidget(PanelParamClient);
  QHBoxLayout* boutons =
      ledgers::BoutonsSelectionEdition(*this, "&Aperçu", true, BitBtnApercu, BitBtnFermer, BoutonImprimer);
  racine->addLayout(boutons);
  BoutonImprimer->QuickReport = &FEdition->Edition.QuickRep();
  // Printing goes through the same preparation as the preview; a refusal sets Imprimer to false.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = PreparerEdition(true); };
  for (QRadioButton* b : RadioTiers)
    connect(b, &QRadioButton::toggled, this, [this](bool Coche) {
      // A change of kind emits toggled twice, once for the button going off and once for the one
      // coming on. The test keeps a single refresh.
      if (Coche) RafraichirTypeTiers();
    });
  // clicked comes from the user and not from setChecked, so ticking "Tous" in code leaves the
  // other boxes alone.
  connect(CheckBoxTypeReglTous, &QCheckBox::clicked, this, [this](bool Coche) {
    for (QCheckBox* c : CheckBoxTypeRegl) c->setChecked(Coche);
  });
  for (QLineEdit* e : {EditTiersDeb, EditTiersFin})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& Texte) {
      // setText sends the cursor to the end, so its position is saved and put back; otherwise
      // typing in the middle of a code would jump. setText does not emit textEdited, so there is
      // no recursion.
      const int p = e->cursorPosition();
      e->setText(Texte.toUpper());
      e->setCursorPosition(p);
    });
  for (QLineEdit* e : {EditTiersDeb, EditTiersFin})
    connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(e->text().toUpper()); });
  connect(RadioButtonBorneTiers, &QRadioButton::toggled, this, [this] { RadioButtonBorneTiersClick(); });
  connect(XPBitBtnDeb, &QToolButton::clicked, this, [this] { BitBtnChoixClick(false); });
  connect(XPBitBtnFin, &QToolButton::clicked, this, [this] { BitBtnChoixClick(true); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  RafraichirTypeTiers();
}

// Each showing starts again from the edition's bounds for the ticked kind, with an empty list. The
// reminder level and settlement boxes keep their state.
void TFormSelectEditionTiers::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  RafraichirTypeTiers();
}

void TFormSelectEditionTiers::RafraichirTypeTiers() {
  TEditionTiers& e = FEdition->Edition;
  e.Type = RadioTiers[1]->isChecked() ? TTypeTiers::Fournisseurs : RadioTiers[2]->isChecked() ? TTypeTiers::FournisseursDAS2 : TTypeTiers::Clients;
  // Type must be set before this call, and Deb and Fin are read after it, since the bounds shown
  // are those the edition holds for the new kind.
  e.RafraichirTypeTiers();
  EditTiersDeb->setText(QString::fromStdString(e.Deb));
  EditTiersFin->setText(QString::fromStdString(e.Fin));
  const bool clients = e.Type == TTypeTiers::Clients;
  PanelParamClient->setVisible(clients);
  // The window fits its kind: tall with the customer panel, short without (never below what its controls need).
  layout()->activate();
  // Activating the layout first makes it take the panel's new visibility into account. Going from
  // customers to suppliers, the height can then drop from 386 to 213 without being held up by the
  // hidden panel.
  resize(width(), clients ? 386 : 213);
  const bool liste = e.Type != TTypeTiers::FournisseursDAS2;
  RadioButtonBorneTiers->setEnabled(liste), RadioButtonListeTiers->setEnabled(liste);
  RadioButtonBorneTiers->setChecked(true);
  // Called directly because setChecked emits nothing when "Borne" was already ticked.
  RadioButtonBorneTiersClick();
  // Accounts picked for one kind must not be carried over to another, so the memo and its SQL form
  // are emptied together.
  MemoCptTiers->clear(), SqlInTiers.clear();
}

void TFormSelectEditionTiers::RadioButtonBorneTiersClick() {
  const bool borne = RadioButtonBorneTiers->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelTiersDeb, EditTiersDeb, XPBitBtnDeb, LabelTiersFin, EditTiersFin}) w->setVisible(borne);
  MemoCptTiers->setVisible(!borne);
}

void TFormSelectEditionTiers::BitBtnChoixClick(bool Fin) {
  const TTypeTiers type = FEdition->Edition.Type;
  if (RadioButtonListeTiers->isChecked()) {
    TSelectionCompte selection;
    // Two categories are enough here: for "Fournisseurs DAS2" the list button is disabled and
    // "Borne" is ticked.
    selection.TypeCompte = type == TTypeTiers::Clients ? tscClients : tscFournisseurs;
    selection.TypeRetour = tsrSqlIn;
    // The memo's text is passed in so that accounts chosen earlier come back ticked. On cancel,
    // the memo and SqlInTiers both stay as they were.
    if (!selection.Executer(MemoCptTiers->toPlainText().toStdString())) return;
    SqlInTiers = selection.ListeCompte;
    MemoCptTiers->setPlainText(QString::fromStdString(selection.ListeMemo));
    return;
  }
  // The first character of the code selects the kind: suppliers give LIKE "F%", while the DAS2
  // kind offers codes starting with 6.
  const char* racine = type == TTypeTiers::Clients ? "C" : type == TTypeTiers::Fournisseurs ? "F" : "6";
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  requete.SetSQL(std::string("SELECT CPT_CODE, TIER_RS FROM TIERS WHERE CPT_CODE LIKE \"") + racine + "%\" ORDER BY CPT_CODE");
  requete.Open();
  requete.Fields()[1]->SetDisplayLabel("Raison sociale/Nom");
  ChoisirCodeDansEdit(requete, Fin ? *EditTiersFin : *EditTiersDeb, "Sélection", "Code compte", ecUpperCase, 0);
}

bool TFormSelectEditionTiers::PreparerEdition(bool Message) {
  TEditionTiers& e = FEdition->Edition;
  e.Deb = UpperCase(EditTiersDeb->text().toStdString()), e.Fin = UpperCase(EditTiersFin->text().toStdString());
  e.Borne = RadioButtonBorneTiers->isChecked();
  // The list is read back from the memo's text, so what is displayed is what is sent; SqlInTiers
  // plays no part here.
  e.Liste = DecouperComptesCoches(MemoCptTiers->toPlainText().toStdString());
  e.NiveauRelance = ComboBoxTierNivRel->currentIndex();
  e.ReglementTous = CheckBoxTypeReglTous->isChecked();
  for (int i = 0; i < 9; ++i) e.ReglementCoches[static_cast<size_t>(i)] = CheckBoxTypeRegl[i]->isChecked();
  if (!e.PreparerEdition(Message)) {
    // The edition has already refused; this comparison finds out whether reversed bounds are a
    // reason to move the focus. It compares text, not numbers: from "C9" to "C10" counts as
    // reversed, because "C10" sorts before "C9".
    if (e.Borne && UpperCase(Trim(e.Fin)) < UpperCase(Trim(e.Deb))) EditTiersDeb->setFocus();
    return false;
  }
  return true;
}

bool TFormSelectEditionTiers::BitBtnApercuClick() {
  // A refused preparation opens no preview, and the false result tells the caller so.
  if (!PreparerEdition(true)) return false;
  FEdition->Previsualiser();
  return true;
}

}  // namespace kel
