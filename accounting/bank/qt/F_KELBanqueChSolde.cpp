// The statement period and balance window (see F_KELBanqueChSolde.h).
#include "accounting/bank/qt/F_KELBanqueChSolde.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/bank/D_KELBank.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/bank/qt/OutilsBanqueQt.h"

namespace kel {

namespace {

// Reads one KEL_BANQUE row by FRelEnCours, shows its period and balances beside editable copies,
// and writes the edited values back. Each show calls Charger, which also keeps the stored period,
// the account and dossier keys and the replica code in members. Valider compares and searches with
// those members, so FRelEnCours must be set before the window shows and Charger must run before
// Valider. Nothing is written until the date checks have passed, and the window closes with mrOk
// only after the update.
QString TexteQt(const std::string& T) { return QString::fromStdString(T); }

// "dd/mm/yyyy" as typed: day 1-2, month 4-5, year 7-10.
bool LireDate(const QString& Texte, TDateTime& D) {
  const std::string t = Texte.toStdString();
  // The edits' input mask makes text() drop unfilled places, so a half-typed date comes out
  // shorter than ten characters and is refused here, before the fixed positions below are read.
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return false;
  int32_t j = 0, m = 0, a = 0;
  // "05/03/2024" gives j = 5, m = 3, a = 2024; the parts then go to TryEncodeDate as year, month,
  // day, the reverse of the typed order.
  return TryStrToInt(t.substr(0, 2), j) && TryStrToInt(t.substr(3, 2), m) && TryStrToInt(t.substr(6, 4), a) &&
         TryEncodeDate(a, m, j, D);
}

}  // namespace

TFormKELBanqueChSolde::TFormKELBanqueChSolde(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueChSolde");
  setWindowTitle("Intégration des relevés bancaires (CFONB)");
  auto* origine = new QGroupBox("Origine", this);
  auto* go = new QGridLayout(origine);
  LabelMonnaieSldDeb = new QLabel(origine);
  LabelMonnaieSldFin = new QLabel(origine);
  LabelDateDeb = new QLabel(origine);
  LabelDateFin = new QLabel(origine);
  go->addWidget(new QLabel("Solde Initial ", origine), 0, 0);
  go->addWidget(LabelMonnaieSldDeb, 0, 1);
  go->addWidget(new QLabel("Solde Final ", origine), 1, 0);
  go->addWidget(LabelMonnaieSldFin, 1, 1);
  go->addWidget(new QLabel("Date début ", origine), 2, 0);
  go->addWidget(LabelDateDeb, 2, 1);
  go->addWidget(new QLabel("Date fin", origine), 3, 0);
  go->addWidget(LabelDateFin, 3, 1);
  auto* modifier = new QGroupBox("A modifier", this);
  auto* gm = new QGridLayout(modifier);
  EditMonnaieSldDeb = new TEditMonnaie(modifier);
  EditMonnaieSldDeb->setObjectName("EditMonnaieSldDeb");
  EditMonnaieSldFin = new TEditMonnaie(modifier);
  EditMonnaieSldFin->setObjectName("EditMonnaieSldFin");
  for (TEditMonnaie* e : {EditMonnaieSldDeb, EditMonnaieSldFin}) {
    e->setMaxLength(15);
    e->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  }
  MaskEditDeb = new QLineEdit(modifier);
  MaskEditFin = new QLineEdit(modifier);
  for (QLineEdit* e : {MaskEditDeb, MaskEditFin}) e->setInputMask("99/99/9999;_");
  gm->addWidget(new QLabel("Solde Initial ", modifier), 0, 0);
  gm->addWidget(EditMonnaieSldDeb, 0, 1);
  gm->addWidget(new QLabel("Solde Final ", modifier), 1, 0);
  gm->addWidget(EditMonnaieSldFin, 1, 1);
  gm->addWidget(new QLabel("Date début ", modifier), 2, 0);
  gm->addWidget(MaskEditDeb, 2, 1);
  gm->addWidget(new QLabel("Date fin", modifier), 3, 0);
  gm->addWidget(MaskEditFin, 3, 1);
  auto* b = RangeeBoutons(this, "&OK", "&Fermer", BitBtnOK, BitBtnFermer);
  auto* v = new QVBoxLayout(this);
  auto* h = new QHBoxLayout;
  h->addWidget(origine);
  h->addWidget(modifier);
  v->addLayout(h);
  v->addLayout(b);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    if (Valider()) done(mrOk);
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormKELBanqueChSolde::showEvent(QShowEvent* Event) {
  // The values are read before the base class handles the show, so the window appears already
  // filled.
  Charger();
  TKELForm::showEvent(Event);
}

void TFormKELBanqueChSolde::Charger() {
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT * FROM KEL_BANQUE WHERE KEL_CODE = %d", FRelEnCours));
  q->First();
  if (q->Eof()) return;
  const Currency deb = q->FieldByName("KEL_SLDD").AsCurrency(), fin = q->FieldByName("KEL_SLDF").AsCurrency();
  // The stored period stays in PerD and PerF as the reference against which Valider decides
  // whether the user moved the statement.
  PerD = q->FieldByName("KEL_PERD").AsDateTime();
  PerF = q->FieldByName("KEL_PERF").AsDateTime();
  LabelMonnaieSldDeb->setText(TexteQt(KELFormater::Nombre(deb, ktcMonnetaire)));
  LabelMonnaieSldFin->setText(TexteQt(KELFormater::Nombre(fin, ktcMonnetaire)));
  LabelDateDeb->setText(TexteQt(KELFormater::Date(PerD)));
  LabelDateFin->setText(TexteQt(KELFormater::Date(PerF)));
  EditMonnaieSldDeb->SetMontant(deb);
  EditMonnaieSldFin->SetMontant(fin);
  // This format must match both the input mask and the positions LireDate cuts, or an untouched
  // date would be refused on OK.
  MaskEditDeb->setText(TexteQt(FormatDateTime("dd/mm/yyyy", PerD)));
  MaskEditFin->setText(TexteQt(FormatDateTime("dd/mm/yyyy", PerF)));
  BQBan = q->FieldByName("KEL_BQBAN").AsString();
  BQGui = q->FieldByName("KEL_BQGUI").AsString();
  BQCpt = q->FieldByName("KEL_BQCPT").AsString();
  Cab = q->FieldByName("CAB_CODE").AsString();
  Dos = q->FieldByName("DOS_CODE").AsString();
  FCodeReplica = q->FieldByName("KEL_CODE_REPLICA").AsInteger();
}

bool TFormKELBanqueChSolde::Valider() {
  TDateTime deb = 0, fin = 0;
  if (!LireDate(MaskEditDeb->text(), deb)) {
    AfficherMessage("La période de début est incorrecte !", mtWarning, mbOKSeul);
    return false;
  }
  if (!LireDate(MaskEditFin->text(), fin)) {
    AfficherMessage("La période de fin est incorrecte !", mtWarning, mbOKSeul);
    return false;
  }
  // Equal dates pass, so a statement may cover a single day.
  if (deb > fin) {
    AfficherMessage("La période début est supérieur à la période de fin !", mtWarning, mbOKSeul);
    return false;
  }
  // A TDateTime counts days with the time as its fraction, so the casts compare days alone:
  // 45000.5 and 45000 are the same date. ExistReleve is not given FRelEnCours and could not leave
  // this statement out, hence the search only when the period has moved; a change of balances
  // alone skips it.
  const bool periodeChangee = static_cast<int64_t>(deb) != static_cast<int64_t>(PerD) ||
                              static_cast<int64_t>(fin) != static_cast<int64_t>(PerF);
  if (periodeChangee && DataModuleKELBank().ExistReleve(Cab, Dos, BQBan, BQGui, BQCpt, deb, fin)) {
    AfficherMessage("Ce relevé existe déjà !", mtInformation, mbOKSeul);
    return false;
  }
  const KELValSQL& sql = KELValSQLJet::Instance();
  // Only the key varies between calls, so the local row and the original one receive exactly the
  // same four values.
  auto requete = [&](int32_t Code) {
    return Format("UPDATE KEL_BANQUE SET KEL_SLDD = %s, KEL_SLDF = %s, KEL_PERD = %s, KEL_PERF = %s WHERE KEL_CODE = %d",
                  KELValSQL::Monnaie(EditMonnaieSldDeb->Montant()), KELValSQL::Monnaie(EditMonnaieSldFin->Montant()),
                  sql.LaDate(deb), sql.LaDate(fin), Code);
  };
  KELBdd::ExecuterSQL("DB_C_COMPTA", requete(FRelEnCours));
  // The original may know the statement under another key. With FRelEnCours = 12 and FCodeReplica
  // = 340 the second update targets KEL_CODE 340; with FCodeReplica = 0 it falls back to 12.
  if (CommunsRepliques())
    ExecuterSQLCommunsEtOrigine("DB_C_COMPTA", requete(FCodeReplica >= 1 ? FCodeReplica : FRelEnCours), true);
  return true;
}

}  // namespace kel
