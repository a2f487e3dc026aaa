// The bank dialog and the RIB key control (see F_CreationBanque.h).
#include "entries/windows/qt/F_CreationBanque.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/UtilitairesBanque.h"
#include "entries/windows/BanquesTiers.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "foundation/KELCodes.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCles.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

using fenetresqt::Bouton;
using fenetresqt::Champ;
using fenetresqt::Executer;
using fenetresqt::Q8;

// ---- RIB key ------------------------------------------------------------------------------------------------------

TStaticTextCleRIB::TStaticTextCleRIB(QWidget* Parent) : QLabel(Parent) { setMinimumWidth(24); }

void TStaticTextCleRIB::SetBanque(const std::string& Valeur) {
  // SaisieRIB hands over the three parts at each key typed; stopping on an equal value keeps an
  // unchanged part from computing the key, and from showing the refusal message, again.
  if (Valeur == FBanque) return;
  FBanque = Valeur;
  CalculerCle();
}

void TStaticTextCleRIB::SetGuichet(const std::string& Valeur) {
  if (Valeur == FGuichet) return;
  FGuichet = Valeur;
  CalculerCle();
}

void TStaticTextCleRIB::SetCompte(const std::string& Valeur) {
  if (Valeur == FCompte) return;
  FCompte = Valeur;
  CalculerCle();
}

// Runs after each part that changes, so while a caller sets bank, branch and account in turn, the
// first calls work on a mix of new and old parts. The text is the key of the three parts once the
// last setter has returned.
void TStaticTextCleRIB::CalculerCle() {
  bool refusee = false;
  const std::string cle = CleRIB(FBanque, FGuichet, FCompte, refusee);
  setText(QString::fromStdString(cle));
  if (refusee) KelMessageDlg::Afficher(MessageCleRIBRefusee, mtWarning, mbOKSeul);
}

// ---- The dialog ---------------------------------------------------------------------------------------------------

TFormCreationBanque::TFormCreationBanque(TDataSource& SourceBanque, QWidget* Parent) : TFicheMacro(Parent), FSource(SourceBanque) {
  setObjectName("FormCreationBanque");
  setWindowTitle(QString::fromUtf8("Création de Banque"));
  DBEditBQE_LIB = Champ(this, FSource, "DBEditBQE_LIB", "BQE_LIB");
  DBEditBQE_NUM_VOIE = Champ(this, FSource, "DBEditBQE_NUM_VOIE", "BQE_NUM_VOIE");
  DBEditBQE_NAT_VOIE = Champ(this, FSource, "DBEditBQE_NAT_VOIE", "BQE_NAT_VOIE");
  DBEditBQE_CPLT = Champ(this, FSource, "DBEditBQE_CPLT", "BQE_CPLT");
  DBEditBQE_HAMEAU = Champ(this, FSource, "DBEditBQE_HAMEAU", "BQE_HAMEAU");
  DBEditBQE_POSTAL = Champ(this, FSource, "DBEditBQE_POSTAL", "BQE_POSTAL");
  DBEditBQE_BUREAU = Champ(this, FSource, "DBEditBQE_BUREAU", "BQE_BUREAU");
  DBEditBQE_DOM = Champ(this, FSource, "DBEditBQE_DOM", "BQE_DOM");
  DBEditBQE_ETAB = Champ(this, FSource, "DBEditBQE_ETAB", "BQE_ETAB", true);
  DBEditBQE_GUICHET = Champ(this, FSource, "DBEditBQE_GUICHET", "BQE_GUICHET", true);
  DBEditBQE_CPT = Champ(this, FSource, "DBEditBQE_CPT", "BQE_CPT", true);
  DBEditBQE_IBAN = Champ(this, FSource, "DBEditBQE_IBAN", "BQE_IBAN", true);
  DBEditBQE_SWIFT = Champ(this, FSource, "DBEditBQE_SWIFT", "BQE_SWIFT", true);
  // A BIC has 8 or 11 characters, so typing stops at the longer form.
  DBEditBQE_SWIFT->setMaxLength(11);
  DBEditBQE_RUM = Champ(this, FSource, "DBEditBQE_RUM", "BQE_RUM");
  DBEditDateBQE_DATE_RUM = new TDBEditDate(this);
  DBEditDateBQE_DATE_RUM->setObjectName("DBEditDateBQE_DATE_RUM");
  DBEditDateBQE_DATE_RUM->Lien.SetDataSource(&FSource);
  DBEditDateBQE_DATE_RUM->Lien.SetDataField("BQE_DATE_RUM");
  for (TDBEdit* e : {DBEditBQE_DOM}) e->OnKeyPress = [](char32_t& C) { CaractereDomiciliation(C); };
  for (TDBEdit* e : {DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT, DBEditBQE_IBAN, DBEditBQE_SWIFT})
    e->OnKeyPress = [](char32_t& C) { CaractereIdentiteBancaire(C); };
  // The label is the user's own words: its accented letters are kept; the mandate's reference stays in the SEPA set.
  DBEditBQE_LIB->OnKeyPress = [](char32_t& C) {
    // Returning leaves the typed character as it is: "é" (0xE9) is kept. 0xD7 and 0xF7 are the
    // multiplication and division signs, which sit among the letters of this range, so they go
    // through CaractereLibelleBanque like the rest.
    if (C >= 0xC0 && C <= 0x24F && C != 0xD7 && C != 0xF7) return;
    CaractereLibelleBanque(C);
  };
  DBEditBQE_RUM->OnKeyPress = [](char32_t& C) { CaractereLibelleBanque(C); };
  StaticTextCleRIB1 = new TStaticTextCleRIB(this);
  StaticTextCleRIB1->setObjectName("StaticTextCleRIB1");
  DBRadioGroupTypReg = new TDBRadioGroup(this);
  DBRadioGroupTypReg->setObjectName("DBRadioGroupTypReg");
  DBRadioGroupTypReg->setTitle(QString::fromUtf8("Type de Règlement "));
  // Captions and codes go together by position, "Virement" with "V" and "Prélèvement" with "P"; an
  // entry added to one list needs its counterpart at the same place in the other.
  DBRadioGroupTypReg->SetItems({"Bqe Dossier", "Virement", "Bordereau", "Lettre Traite", "Lettre Chèque", "Ordre virement",
                                "Prélèvement"},
                               {"R", "V", "X", "T", "C", "O", "P"});
  DBRadioGroupTypReg->Lien.SetDataSource(&FSource);
  DBRadioGroupTypReg->Lien.SetDataField("BQE_REGL");
  GroupBoxMandat = new QGroupBox("Mandat SEPA ", this);
  GroupBoxMandat->setObjectName("GroupBoxMandat");
  CheckBoxFRSTEffect = new QCheckBox(QString::fromUtf8("1er prélèvement SEPA déjà effectué"), GroupBoxMandat);
  CheckBoxFRSTEffect->setObjectName("CheckBoxFRSTEffect");
  XPBitBtnGenRUM = Bouton(GroupBoxMandat, "XPBitBtnGenRUM", "Générer la RUM");
  LabelAideRUM = new QLabel("?", GroupBoxMandat);
  LabelAideRUM->setToolTip(QString::fromUtf8("Génère de manière automatique le RUM, en fonction du masque paramétré dans "
                                             "l'outil de génération des numéros de mandats."));
  auto* mandat = new QFormLayout(GroupBoxMandat);
  auto* rum = new QHBoxLayout;
  rum->addWidget(DBEditBQE_RUM, 1);
  rum->addWidget(XPBitBtnGenRUM);
  rum->addWidget(LabelAideRUM);
  mandat->addRow("RUM", rum);
  mandat->addRow("Date de signature", DBEditDateBQE_DATE_RUM);
  mandat->addRow(CheckBoxFRSTEffect);
  CheckBoxBanqueEtrangere = new QCheckBox(QString::fromUtf8("Banque étrangère"), this);
  CheckBoxBanqueEtrangere->setObjectName("CheckBoxBanqueEtrangere");
  BitBtnOK = Bouton(this, "BitBtnOK", "OK");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "Annuler");
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Executer([this] { OK(); }); });
  // Cancelling drops what the dialog has already written in the row, such as an IBAN filled by
  // SaisieRIB or a generated mandate reference. The state is tested first because the row may
  // never have been put in edition.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    if (Banque().State() == dsEdit || Banque().State() == dsInsert) Banque().Cancel();
    done(mrCancel);
  });
  connect(XPBitBtnGenRUM, &QPushButton::clicked, this, [this] { Executer([this] { GenererRUM(); }); });
  connect(CheckBoxFRSTEffect, &QCheckBox::clicked, this, [this] { Executer([this] { PremierPrelevementClique(); }); });
  // The clicked signal follows the user's action and not setChecked, so showEvent can tick this
  // box from the row without blanking the bank, branch and account.
  connect(CheckBoxBanqueEtrangere, &QCheckBox::clicked, this, [this] { Executer([this] { BanqueEtrangereCliquee(); }); });
  for (TDBEdit* e : {DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT})
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      // textEdited follows the user's typing only: the texts that SortieIBAN puts in these boxes
      // do not come back here to compute the IBAN from its own parts. The field is written before
      // SaisieRIB looks at the row's state.
      e->Lien.Ecrire(e->text().toStdString());
      SaisieRIB();
    });
  connect(DBEditBQE_IBAN, &QLineEdit::editingFinished, this, [this] { SortieIBAN(); });
  connect(DBEditBQE_RUM, &QLineEdit::textEdited, this, [this] {
    // A reference can be generated only while the box is empty: typing one turns the button off,
    // clearing it turns it on again.
    if (GroupBoxMandat->isVisible()) XPBitBtnGenRUM->setEnabled(DBEditBQE_RUM->text().isEmpty());
  });

  auto* f = new QFormLayout;
  f->addRow(QString::fromUtf8("Libellé du compte bancaire"), DBEditBQE_LIB);
  f->addRow(QString::fromUtf8("Numéro"), DBEditBQE_NUM_VOIE);
  f->addRow("Nature et nom de la voie", DBEditBQE_NAT_VOIE);
  f->addRow(QString::fromUtf8("Complément"), DBEditBQE_CPLT);
  f->addRow("Hameau, lieu-dit...", DBEditBQE_HAMEAU);
  f->addRow("Code postal", DBEditBQE_POSTAL);
  f->addRow("Ville", DBEditBQE_BUREAU);
  f->addRow("Domiciliation banque", DBEditBQE_DOM);
  auto* rib = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT, StaticTextCleRIB1}) rib->addWidget(w);
  f->addRow(QString::fromUtf8("Etablissement / Guichet / N° de compte / Clé"), rib);
  f->addRow("IBAN", DBEditBQE_IBAN);
  f->addRow("Code SWIFT/Bic", DBEditBQE_SWIFT);
  f->addRow(CheckBoxBanqueEtrangere);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(f);
  principal->addWidget(DBRadioGroupTypReg);
  principal->addWidget(GroupBoxMandat);
  principal->addLayout(boutons);
  ApresCreation();
}

// The source belongs to the caller, while the edits are children that Qt deletes after this body,
// in the base destructor. Their links are cut here, while the edits and the source can still be
// reached. A data-bound control added to the dialog must be added here too.
TFormCreationBanque::~TFormCreationBanque() {
  for (TDBEdit* e : {DBEditBQE_LIB, DBEditBQE_NUM_VOIE, DBEditBQE_NAT_VOIE, DBEditBQE_CPLT, DBEditBQE_HAMEAU, DBEditBQE_POSTAL,
                     DBEditBQE_BUREAU, DBEditBQE_DOM, DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT, DBEditBQE_IBAN,
                     DBEditBQE_SWIFT, DBEditBQE_RUM, static_cast<TDBEdit*>(DBEditDateBQE_DATE_RUM)})
    e->Lien.SetDataSource(nullptr);
  DBRadioGroupTypReg->Lien.SetDataSource(nullptr);
}

// The cast is not checked: the caller's source must already hold a TKELTable, and keep it for as
// long as the dialog is in use.
TKELTable& TFormCreationBanque::Banque() const { return *static_cast<TKELTable*>(FSource.DataSet()); }

// Called before the code writes fields by itself. A row being inserted stays in insertion, which
// OK relies on to tell a new bank from an existing one.
void TFormCreationBanque::EditerBanque() {
  if (Banque().State() != dsEdit && Banque().State() != dsInsert) Banque().Edit();
}

int TFormCreationBanque::AfficherFeuille(const std::string& TypeCpt) {
  // Only an upper-case "F" at the start makes a supplier: "F0001" shows the payment types, while
  // "C0001" or an empty text shows the SEPA mandate.
  const bool client = TypeCpt.empty() || TypeCpt[0] != 'F';
  DBRadioGroupTypReg->setVisible(!client);
  GroupBoxMandat->setVisible(client);
  resize(width(), client ? 510 : 480);
  XPBitBtnGenRUM->setVisible(FModeAcces == tatDossier && !MasqueRUMDossier().empty());
  // The window is not on screen yet, so isVisible would answer false whatever was asked above;
  // isVisibleTo tells whether the button will show along with its group.
  LabelAideRUM->setVisible(XPBitBtnGenRUM->isVisibleTo(GroupBoxMandat));
  return ExecuterModal(*this);
}

void TFormCreationBanque::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  DBEditBQE_LIB->setFocus();
  const TKELTable& b = Banque();
  // The setters compute the key from the stored row, since no typing has happened yet to do it.
  StaticTextCleRIB1->SetBanque(Trim(b.FieldByName("BQE_ETAB").AsString()));
  StaticTextCleRIB1->SetGuichet(Trim(b.FieldByName("BQE_GUICHET").AsString()));
  StaticTextCleRIB1->SetCompte(Trim(b.FieldByName("BQE_CPT").AsString()));
  if (GroupBoxMandat->isVisible()) LegendePremierPrelevement();
  XPBitBtnGenRUM->setEnabled(Trim(b.FieldByName("BQE_RUM").AsString()).empty());
  CheckBoxBanqueEtrangere->setChecked(b.FieldByName("BQE_ETRANGERE").AsBoolean());
  // setChecked does not run BanqueEtrangereCliquee, so the three boxes are turned on or off here
  // to match the stored flag.
  for (TDBEdit* e : {DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT}) e->setEnabled(!CheckBoxBanqueEtrangere->isChecked());
}

// A null date and a zero date both mean that no first debit is recorded, and the caption then
// stands alone; otherwise the date follows it in brackets. PremierPrelevementClique calls this
// again after changing the date.
void TFormCreationBanque::LegendePremierPrelevement() {
  const TField& f = Banque().FieldByName("BQE_DATE_FRST");
  const TDateTime d = f.IsNull() ? 0 : f.AsDateTime();
  CheckBoxFRSTEffect->setText(QString::fromStdString(d == 0 ? std::string("1er prélèvement SEPA déjà effectué")
                                                            : "1er prélèvement SEPA déjà effectué (" + DateToStr(d) + ")"));
}

void TFormCreationBanque::CocherPremierPrelevement(bool Coche) {
  FSansClic = true;
  CheckBoxFRSTEffect->setChecked(Coche);
  FSansClic = false;
}

// Refreshes the key from the texts on screen, then derives the IBAN and the BIC once the three
// parts are complete. An incomplete identity, or a row that is not being edited, leaves the IBAN
// and BIC fields as they were.
void TFormCreationBanque::SaisieRIB() {
  const std::string b = Trim(DBEditBQE_ETAB->text().toStdString()), g = Trim(DBEditBQE_GUICHET->text().toStdString()),
                    c = Trim(DBEditBQE_CPT->text().toStdString());
  StaticTextCleRIB1->SetBanque(b);
  StaticTextCleRIB1->SetGuichet(g);
  StaticTextCleRIB1->SetCompte(c);
  if ((Banque().State() != dsEdit && Banque().State() != dsInsert) || !RIBComplet(b, g, c)) return;
  // The label holds the key that the setters have just computed; it is empty when a part was
  // refused, and no IBAN is then built.
  const std::string cle = StaticTextCleRIB1->text().toStdString();
  if (cle.empty()) return;
  Banque().FieldByName("BQE_IBAN").SetAsString(CalculerIBAN(b, g, c, cle));
  Banque().FieldByName("BQE_SWIFT").SetAsString(RechercherBIC(b, g));
  for (TDBEdit* e : {DBEditBQE_IBAN, DBEditBQE_SWIFT}) {
    // The fields were written directly, so the edits are marked as unmodified before showing them;
    // OK then has no text of theirs to write back.
    e->setModified(false);
    e->Afficher();
  }
}

// The reverse of SaisieRIB, run when the IBAN box is left or Enter is pressed in it. A French IBAN
// holds, after its four leading characters, 5 for the bank, 5 for the branch and 11 for the
// account. When RIBDepuisIBAN gives no parts, nothing is changed here and the text typed waits for
// OK to store it.
void TFormCreationBanque::SortieIBAN() {
  std::string b, g, c;
  const std::string iban = Trim(DBEditBQE_IBAN->text().toStdString());
  if (!RIBDepuisIBAN(iban, CheckBoxBanqueEtrangere->isChecked(), b, g, c)) return;
  EditerBanque();
  Banque().FieldByName("BQE_IBAN").SetAsString(iban);
  Banque().FieldByName("BQE_ETAB").SetAsString(b);
  Banque().FieldByName("BQE_GUICHET").SetAsString(g);
  Banque().FieldByName("BQE_CPT").SetAsString(c);
  StaticTextCleRIB1->SetBanque(b);
  StaticTextCleRIB1->SetGuichet(g);
  StaticTextCleRIB1->SetCompte(c);
  for (TDBEdit* e : {DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT}) {
    e->setModified(false);
    e->Afficher();
  }
}

// Ticking the box blanks the three parts in the row, as a foreign account has no French identity.
// Unticking it opens the boxes again but does not bring the former values back.
void TFormCreationBanque::BanqueEtrangereCliquee() {
  const bool etrangere = CheckBoxBanqueEtrangere->isChecked();
  EditerBanque();
  if (etrangere)
    for (const char* c : {"BQE_ETAB", "BQE_GUICHET", "BQE_CPT"}) Banque().FieldByName(c).SetAsString("");
  Banque().FieldByName("BQE_ETRANGERE").SetAsBoolean(etrangere);
  for (TDBEdit* e : {DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT}) {
    e->setEnabled(!etrangere);
    e->setModified(false);
    e->Afficher();
  }
}

void TFormCreationBanque::PremierPrelevementClique() {
  if (FSansClic) return;
  const bool coche = CheckBoxFRSTEffect->isChecked();
  // An empty result lets the click go on. A value is the state the box must return to, since Qt
  // has already switched it when this runs.
  if (const std::optional<bool> retour = RefusPremierPrelevement(
          coche, DBEditBQE_RUM->text().toStdString(), "Il est impossible d'avoir un premier prélèvement si aucun RUM n'est renseigné !")) {
    CocherPremierPrelevement(*retour);
    return;
  }
  EditerBanque();
  // The whole part of a TDateTime is the day and its fraction the time, so the cast keeps the day
  // alone: 45000.75 becomes 45000. Unticking stores 0, which LegendePremierPrelevement reads as no
  // date.
  Banque().FieldByName("BQE_DATE_FRST").SetAsDateTime(coche ? static_cast<TDateTime>(static_cast<int64_t>(Now())) : 0);
  LegendePremierPrelevement();
}

void TFormCreationBanque::GenererRUM() {
  const std::string masque = MasqueRUMDossier();
  if (masque.empty()) return;
  std::string refus;
  // The kel:: prefix is needed because this method has the same name and would hide the free
  // function. A refusal leaves the row untouched.
  const std::string rum = kel::GenererRUM(masque, CompteTiers, Now(), refus);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
    return;
  }
  EditerBanque();
  Banque().FieldByName("BQE_RUM").SetAsString(rum);
  DBEditBQE_RUM->setModified(false);
  DBEditBQE_RUM->Afficher();
  // Text set by code does not raise textEdited, so the button is turned off by hand now that there
  // is a reference.
  XPBitBtnGenRUM->setEnabled(false);
  DBEditDateBQE_DATE_RUM->setFocus();
}

// Works in a fixed order: pending texts go into the row, the row's fields are checked, the row is
// posted, the dialog closes. The checks read the fields and not the boxes, so a text left out of
// the first loop would escape them.
void TFormCreationBanque::OK() {
  for (TDBEdit* e : {DBEditBQE_LIB, DBEditBQE_DOM, DBEditBQE_ETAB, DBEditBQE_GUICHET, DBEditBQE_CPT, DBEditBQE_IBAN, DBEditBQE_SWIFT,
                     DBEditBQE_RUM, DBEditBQE_NUM_VOIE, DBEditBQE_NAT_VOIE, DBEditBQE_CPLT, DBEditBQE_HAMEAU, DBEditBQE_POSTAL,
                     DBEditBQE_BUREAU})
    if (e->isModified()) {
      e->Lien.Ecrire(e->text().toStdString());
      e->setModified(false);
    }
  // A date that does not validate stops here with the dialog still open and nothing posted.
  if (DBEditDateBQE_DATE_RUM->isModified() && !DBEditDateBQE_DATE_RUM->ValidateEdit()) return;
  const TKELTable& b = Banque();
  TBanqueSaisie s;
  s.Libelle = b.FieldByName("BQE_LIB").AsString();
  s.Domiciliation = b.FieldByName("BQE_DOM").AsString();
  s.Etab = b.FieldByName("BQE_ETAB").AsString();
  s.Guichet = b.FieldByName("BQE_GUICHET").AsString();
  s.Cpt = b.FieldByName("BQE_CPT").AsString();
  s.IBAN = b.FieldByName("BQE_IBAN").AsString();
  s.Regl = b.FieldByName("BQE_REGL").AsString();
  s.RUM = b.FieldByName("BQE_RUM").AsString();
  s.DateRUM = b.FieldByName("BQE_DATE_RUM").IsNull() ? 0 : b.FieldByName("BQE_DATE_RUM").AsDateTime();
  s.TierCode = b.FieldByName("TIER_CODE").AsInteger();
  // A row being inserted is passed with code 0, an existing one with its own code.
  s.BqeCode = b.State() == dsInsert ? 0 : b.FieldByName("BQE_CODE").AsInteger();
  // Without an account, the check receives 'G' in place of the first letter.
  const TRefusBanque refus = ControlerBanque(s, FModeAcces, CompteTiers.empty() ? 'G' : CompteTiers[0]);
  if (!refus.Message.empty()) {
    KelMessageDlg::Afficher(refus.Message, mtWarning, mbOKSeul);
    // The focus goes to the field at fault; a refusal about a field without a case of its own
    // lands on the payment types.
    switch (refus.Champ) {
      case TChampBanque::Libelle: DBEditBQE_LIB->setFocus(); break;
      case TChampBanque::Domiciliation: DBEditBQE_DOM->setFocus(); break;
      case TChampBanque::Etab: DBEditBQE_ETAB->setFocus(); break;
      case TChampBanque::Guichet: DBEditBQE_GUICHET->setFocus(); break;
      case TChampBanque::Cpt: DBEditBQE_CPT->setFocus(); break;
      case TChampBanque::IBAN: DBEditBQE_IBAN->setFocus(); break;
      case TChampBanque::RUM: DBEditBQE_RUM->setFocus(); break;
      case TChampBanque::DateRUM: DBEditDateBQE_DATE_RUM->setFocus(); break;
      default: DBRadioGroupTypReg->setFocus(); break;
    }
    return;
  }
  // A row that was never put in edition has nothing to post, and the dialog still closes with
  // mrOk.
  if (Banque().State() == dsEdit || Banque().State() == dsInsert) Banque().Post();
  done(mrOk);
}

}  // namespace kel
