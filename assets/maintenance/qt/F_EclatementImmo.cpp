// The split and duplication window (see F_EclatementImmo.h).
#include "assets/maintenance/qt/F_EclatementImmo.h"

#include <algorithm>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"

#include <cmath>
#include <memory>

#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// The source asset's figures as the database holds them at that moment. Preparer, Proposer and
// ChoisirType each read them again instead of keeping a copy, since a split written by Valider can
// change the source while the window stays open.
struct TSourceEclatement {
  TDateTime Date = 0;
  std::string Lib;
  Currency Valeur;
  double Quantite = 0;
};

// Throws EGestion when no row has this number, so callers always get a filled structure. A null
// date comes back as 0.
TSourceEclatement LireSource(const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT IM_DATE, IM_LIB, IM_VAL, IM_QTE FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->Eof()) throw EGestion(Format("Immobilisation \"%s\" non trouvée !", ImNum));
  TSourceEclatement s;
  s.Date = q->FieldByName("IM_DATE").IsNull() ? 0 : q->FieldByName("IM_DATE").AsDateTime();
  s.Lib = q->FieldByName("IM_LIB").AsString();
  s.Valeur = q->FieldByName("IM_VAL").AsCurrency();
  s.Quantite = q->FieldByName("IM_QTE").AsFloat();
  return s;
}

std::string TexteMontant(Currency C, int Decimales) { return FloatToStrFixe(C.EnDouble(), Decimales); }

}  // namespace

TFormEclatementImmo::TFormEclatementImmo(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormEclatementImmo");
  EditNumero = Edit(this, "EditNumero", false);
  EditNumero->setMaxLength(6);
  EditNumero->setToolTip(QString::fromUtf8("Numèro pour l'immobilisation créée, modifiable."));
  // textEdited is emitted for the user's typing and not for setText, so writing the upper-case
  // text back does not call this again.
  connect(EditNumero, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    if (Texte != Texte.toUpper()) EditNumero->setText(Texte.toUpper());
  });
  EditLibelle = Edit(this, "EditLibelle", false);
  EditLibelle->setMaxLength(30);
  EditMontant = Edit(this, "EditMontant", false);
  LabelMontant = new QLabel(this);
  RadioGroupType = new QGroupBox(QString::fromUtf8("Type d'éclatement"), this);
  RadioGroupType->setObjectName("RadioGroupType");
  RadioQuantite = new QRadioButton(QString::fromUtf8("Quantité"), RadioGroupType);
  RadioValeur = new QRadioButton("Valeur", RadioGroupType);
  RadioPourcentage = new QRadioButton("Pourcentage", RadioGroupType);
  auto* radios = new QVBoxLayout(RadioGroupType);
  for (QRadioButton* r : {RadioQuantite, RadioValeur, RadioPourcentage}) {
    radios->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      // A change of choice toggles two buttons, the one released and the one pressed; only the
      // pressed one refills the amount.
      if (Coche) Executer([this] { ChoisirType(); });
    });
  }
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "F&ermer");
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (Valider()) done(mrOk);
    });
  });
  // Parts split off before closing are already written, so closing still reports mrOk once FEcrit
  // is set.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(FEcrit ? mrOk : mrCancel); });
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("Numéro"), EditNumero);
  champs->addRow(QString::fromUtf8("Libellé"), EditLibelle);
  champs->addRow(LabelMontant, EditMontant);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(RadioGroupType);
  principal->addLayout(champs);
  principal->addLayout(boutons);
  ApresCreation();
}

// Works from FNumOrigine and FTypeAffichage, which must be set first. The number is drawn from the
// source's date, and the quantity keeps four decimals for a duplication, two for a split.
void TFormEclatementImmo::Proposer() {
  const TSourceEclatement s = LireSource(FNumOrigine);
  EditNumero->setText(QString::fromStdString(NumeroterImmobilisation(s.Date)));
  EditMontant->setText(QString::fromStdString(
      FTypeAffichage == taDuplication ? TexteMontant(Currency::DepuisDouble(s.Quantite), 4)
                                      : TexteMontant(KELFormater::ArrondiMonnetaire(s.Quantite), 2)));
}

void TFormEclatementImmo::Preparer(const std::string& NumImmo, TTypeAffichage ModeAffichage) {
  FNumOrigine = NumImmo;
  FTypeAffichage = ModeAffichage;
  // The window can be filled again for another asset, so the written mark of an earlier use must
  // not survive.
  FEcrit = false;
  const TSourceEclatement s = LireSource(NumImmo);
  const bool eclatement = ModeAffichage == taEclatement;
  setWindowTitle(QString::fromStdString(Format(eclatement ? "Eclatement immobilisation \"%s\"" : "Duplication immobilisation \"%s\"", NumImmo)));
  EditLibelle->setText(QString::fromStdString(s.Lib.substr(0, 30)));
  RadioGroupType->setVisible(eclatement);
  EditMontant->setReadOnly(!eclatement);
  LabelMontant->setText(QString::fromUtf8(eclatement ? "Quantité éclatée" : "Quantité"));
  {
    // Without the blocker, checking the button could run ChoisirType, which reads the source again
    // for an amount that Proposer fills in just below.
    const QSignalBlocker bloque(RadioQuantite);
    RadioQuantite->setChecked(true);
  }
  Proposer();
}

bool TFormEclatementImmo::AfficherFeuille(const std::string& NumImmo, TTypeAffichage ModeAffichage) {
  Preparer(NumImmo, ModeAffichage);
  ExecuterModal(*this);
  // The result rests on what was written, not on how the window was closed.
  return FEcrit;
}

// Each kind presets the whole of the source: its full quantity, its full value or 100 percent. The
// user lowers it to split off a part.
void TFormEclatementImmo::ChoisirType() {
  const TSourceEclatement s = LireSource(FNumOrigine);
  if (RadioQuantite->isChecked()) {
    LabelMontant->setText(QString::fromUtf8("Quantité éclatée"));
    EditMontant->setText(QString::fromStdString(TexteMontant(KELFormater::ArrondiMonnetaire(s.Quantite), 2)));
  } else if (RadioValeur->isChecked()) {
    LabelMontant->setText(QString::fromUtf8("Valeur éclatée"));
    EditMontant->setText(QString::fromStdString(TexteMontant(s.Valeur, 2)));
  } else {
    LabelMontant->setText(QString::fromUtf8("Pourcentage éclaté"));
    EditMontant->setText("100");
  }
}

// Spaces are dropped, then dots become commas if the text has no comma: "1 234.5" reads as
// "1234,5". With a comma present the dots are left alone. Text that still does not convert gives
// zero.
Currency TFormEclatementImmo::Montant() const {
  Currency c;
  std::string texte;
  for (char ch : EditMontant->text().toStdString())
    if (ch != ' ') texte += ch;
  // "2.5" reads as "2,5".
  if (texte.find(',') == std::string::npos) std::replace(texte.begin(), texte.end(), '.', ',');
  return TryStrToCurr(texte, c) ? c : Currency();
}

// False does not always mean failure: it also keeps the window open after a successful partial
// split. FEcrit tells the two apart.
bool TFormEclatementImmo::Valider() {
  const std::string numero = Trim(EditNumero->text().toStdString());
  const std::string libelle = EditLibelle->text().toStdString();
  TResultatEclatement r;
  TAttente attente;
  attente.SetTitre("Patientez...");
  // The work fills r by reference, so r is read after Executer has returned. A duplication passes
  // no amount, its field being read-only.
  attente.SurTraitement = [&](TAttente*) {
    if (FTypeAffichage == taDuplication) {
      r = DupliquerImmobilisation(FNumOrigine, numero, libelle);
    } else {
      // Quantity is the fallback when neither of the other two buttons is checked.
      const TTypeEclatement type =
          RadioValeur->isChecked() ? teValeur : RadioPourcentage->isChecked() ? tePourcentage : teQuantite;
      r = EclaterImmobilisation(FNumOrigine, numero, libelle, type, Montant());
    }
  };
  attente.Executer();
  if (r.Focus == ecNumero) EditNumero->setFocus();
  if (r.Focus == ecMontant) EditMontant->setFocus();
  if (!r.Fait) return false;
  FEcrit = true;
  // A duplication is done in one go; a split ends the window once the source itself has been
  // removed.
  if (FTypeAffichage == taDuplication || r.SourceSupprimee) return true;
  // A further part may be split off the source as it now stands.
  Proposer();
  return false;
}

}  // namespace kel
