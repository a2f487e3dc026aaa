// The per-employee windows of the paid-leave and compensatory-rest provisions (see F_ASSalariePaie.h).
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/qt/EditsPaie.h"

namespace kel {

namespace {

// Shows one employee's provision row, lets it be edited and moves to the neighbouring rows, with a
// shared base form and one subclass per provision table. The base drives the cycle: ChargerLigne
// has the subclass's Charger fill the fields and then keeps a copy of what they hold, and
// Enregistrer writes the fields that differ from that copy. Moving to another employee and closing
// both go through Enregistrer first. An empty FCode means that no row is loaded, and blocks
// storing and moving.
const KELValSQL& JetSal() { return KELValSQLJet::Instance(); }

}  // namespace

TFormASSalariePaie::TFormASSalariePaie(QWidget* Parent, const char* NomForme, bool DeuxDroits) : TKELForm(Parent) {
  setObjectName(NomForme);
  setWindowTitle(QStringLiteral("Salarié"));
  auto* colonne = new QVBoxLayout(this);
  auto* f = new QFormLayout();
  Nom = new QLineEdit(this);
  Nom->setObjectName("Nom");
  Nom->setMaxLength(30);
  Prenom = new QLineEdit(this);
  Prenom->setObjectName("Prenom");
  Prenom->setMaxLength(30);
  Salaire = EditNombrePaie(this, "Salaire");
  Droits = EditNombrePaie(this, "Droits");
  // Null with a single day count, so code common to both forms has to test it.
  Droits2 = DeuxDroits ? EditNombrePaie(this, "DroitsComp") : nullptr;
  TauxCS = EditNombrePaie(this, "TauxCS");
  TauxCF = EditNombrePaie(this, "TauxCF");
  Provision = EditNombrePaie(this, "Provision");
  LibelleProvision = new QLabel(this);
  LibellePrecedente = new QLabel(this);
  Precedente = new QLabel(this);
  f->addRow(QStringLiteral("Nom"), Nom);
  f->addRow(QStringLiteral("Prénom"), Prenom);
  f->addRow(QStringLiteral("Salaire"), Salaire);
  f->addRow(DeuxDroits ? QStringLiteral("R.T.T.") : QStringLiteral("Droits"), Droits);
  if (Droits2 != nullptr) f->addRow(QStringLiteral("Repos comp."), Droits2);
  f->addRow(QStringLiteral("% CS"), TauxCS);
  f->addRow(QStringLiteral("% CF"), TauxCF);
  f->addRow(LibelleProvision, Provision);
  f->addRow(LibellePrecedente, Precedente);
  colonne->addLayout(f);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  BtnFermer->setDefault(true);
  auto* bas = new QHBoxLayout();
  AjouterNavigateur(this, bas, [this](int32_t Pas) { Deplacer(Pas); }, {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier});
  bas->addStretch();
  bas->addWidget(BtnFermer);
  colonne->addLayout(bas);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Reads an edit the user has touched from its text in progress, which lets Recalculer follow the
// typing before the field is left.
Currency TFormASSalariePaie::Courant(TEditMonnaie* Edit) {
  return Edit->isModified() ? ValeurEnCoursPaie(*Edit) : Edit->Montant();
}

Currency TFormASSalariePaie::Lu(TEditMonnaie* Edit) const {
  const auto i = FLus.find(Edit);
  return i == FLus.end() ? Currency() : i->second;
}

// False when the code has no row: Charger then empties FCode, which is what the return tests.
bool TFormASSalariePaie::Preparer(const std::string& Code) {
  FCode = Code;
  FModeModif = false;
  ChargerLigne();
  return !FCode.empty();
}

// The copies are taken after Charger, from the fields. If Charger finds no row it leaves the
// previous values on screen, but the emptied FCode keeps them from being written.
void TFormASSalariePaie::ChargerLigne() {
  FChargement = true;
  Charger();
  FChargement = false;
  // What the row holds, so that only what the user changes is written.
  FLus.clear();
  for (const TColonnePaie& c : Colonnes()) FLus[c.Edit] = c.Edit->Montant();
  FNomLu = Nom->text();
  FPrenomLu = Prenom->text();
}

bool TFormASSalariePaie::AfficherFeuille(const std::string& Code) {
  if (!Preparer(Code)) return false;
  ExecuterModal(*this);
  return true;
}

// Builds one UPDATE from the differences; if the salary alone changed, SET has a single item. With
// no difference it returns before the SQL, leaving FModeModif alone and skipping ApresEcriture.
void TFormASSalariePaie::Enregistrer() {
  if (FCode.empty()) return;
  std::string affectations;
  const auto affecter = [&affectations](const std::string& Colonne, const std::string& Valeur) {
    affectations += (affectations.empty() ? "" : ", ") + Colonne + " = " + Valeur;
  };
  // The suffix picks the current column set for the amounts. The name columns go without it, so a
  // corrected name holds for the other column sets as well.
  const std::string p = Prefixe(), suffixe = ColonnesPaie().SufEnCours;
  // Compared as typed but stored in capitals; the reload at the end puts the stored form in the
  // field.
  if (Nom->text() != FNomLu) affecter(p + "NOM_SAL", JetSal().Texte(UpperCase(Nom->text().toStdString())));
  if (Prenom->text() != FPrenomLu) affecter(p + "PRENOM_SAL", JetSal().Texte(Prenom->text().toStdString()));
  for (const TColonnePaie& c : Colonnes()) {
    const Currency v = ValeurPaie(*c.Edit);
    if (v != Lu(c.Edit)) affecter(c.Colonne + suffixe, KELValSQL::Double(v.EnDouble()));
  }
  if (affectations.empty()) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", std::string("UPDATE ") + Table() + " SET " + affectations + " WHERE " + p + "CODE_SAL = " + JetSal().Texte(FCode));
  ApresEcriture();
  FModeModif = true;
  // The row as written is what a later store compares with.
  ChargerLigne();
}

// The order is read before the store, so an employee just renamed from MARTIN to ABEL still moves
// on from MARTIN's place in the list.
void TFormASSalariePaie::Deplacer(int32_t Pas) {
  const std::vector<std::string> codes = Codes();
  if (codes.empty() || FCode.empty()) return;
  Enregistrer();
  const auto ici = std::find(codes.begin(), codes.end(), FCode);
  // A code no longer in the list counts as position 0.
  const int64_t i = ici == codes.end() ? 0 : ici - codes.begin(), dernier = static_cast<int64_t>(codes.size()) - 1;
  // INT32_MIN and INT32_MAX stand for first and last; other steps are clamped. With 5 codes
  // dernier is 4, so from 4 a step of 1 gives 5 and comes back to 4. The sum is 64-bit and cannot
  // overflow.
  const int64_t cible = Pas == INT32_MIN ? 0 : Pas == INT32_MAX ? dernier : std::clamp<int64_t>(i + Pas, 0, dernier);
  FCode = codes[static_cast<size_t>(cible)];
  ChargerLigne();
}

// Stores whatever Resultat is, so leaving with Escape keeps the changes just as the button does.
void TFormASSalariePaie::done(int Resultat) {
  Enregistrer();
  TKELForm::done(Resultat);
}

// ---- Paid leave ---------------------------------------------------------------------------------------------------

TFormASProvCPSalarie::TFormASProvCPSalarie(QWidget* Parent) : TFormASSalariePaie(Parent, "FormASProvCPSalarie", false) {
  // The provision follows the salary and the days as they are typed.
  for (TEditMonnaie* e : {Salaire, Droits})
    connect(e, &QLineEdit::textEdited, this, [this] {
      if (!FChargement) Recalculer();
    });
}

// This list feeds both the copy in ChargerLigne and the UPDATE, so a field left out of it would be
// shown but not stored. The names carry no suffix because Enregistrer adds it.
std::vector<TFormASSalariePaie::TColonnePaie> TFormASProvCPSalarie::Colonnes() const {
  return {{Salaire, "PROVCP_SALAIRE"}, {Droits, "PROVCP_DROITS"}, {TauxCS, "PROVCP_TAUX_CS"}, {TauxCF, "PROVCP_TAUX_CF"}, {Provision, "PROVCP_PROV"}};
}

// The navigator follows this order; the code comes last to keep employees with the same name in a
// fixed order.
std::vector<std::string> TFormASProvCPSalarie::Codes() const {
  std::vector<std::string> codes;
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT PROVCP_CODE_SAL FROM PROVCP_SAL ORDER BY PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_CODE_SAL");
       !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("PROVCP_CODE_SAL").AsString());
  return codes;
}

void TFormASProvCPSalarie::Charger() {
  const TColonnesPaie c = ColonnesPaie();
  LibelleProvision->setText(QString::fromStdString(Format("Prov. CP (%s)", DateToStr(DateRevision()).c_str())));
  LibellePrecedente->setText(QString::fromStdString(Format("Prov. CP (%s)", DateToStr(c.DatePrecedente).c_str())));
  // The aliases give fixed field names whatever suffixes are in force. PROVCP_PROV is read twice,
  // once per column set: PROV goes to the edit, PREC to a label that is not written back.
  auto q = KELBdd::CreerRequete("DB_D_REVISION", AvecSuffixes("SELECT PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE%0:s AS SAL, PROVCP_DROITS%0:s AS DR, "
                                                              "PROVCP_TAUX_CS%0:s AS CS, PROVCP_TAUX_CF%0:s AS CF, PROVCP_PROV%0:s AS PROV, "
                                                              "PROVCP_PROV%1:s AS PREC FROM PROVCP_SAL WHERE PROVCP_CODE_SAL = " + JetSal().Texte(FCode),
                                                              c.SufEnCours, c.SufPrecedent));
  if (q->Eof()) {
    FCode.clear();
    return;
  }
  Nom->setText(QString::fromStdString(TextePaie(*q, "PROVCP_NOM_SAL")));
  Prenom->setText(QString::fromStdString(TextePaie(*q, "PROVCP_PRENOM_SAL")));
  Salaire->SetMontant(MontantPaie(*q, "SAL"));
  Droits->SetMontant(MontantPaie(*q, "DR"));
  TauxCS->SetMontant(MontantPaie(*q, "CS"));
  TauxCF->SetMontant(MontantPaie(*q, "CF"));
  Provision->SetMontant(MontantPaie(*q, "PROV"));
  Precedente->setText(QString::fromStdString(KELFormater::Nombre(MontantPaie(*q, "PREC"), ktcMonnetaire)));
}

// The salary and the days typed back as stored give back the stored provision.
void TFormASProvCPSalarie::Recalculer() {
  const Currency salaire = Courant(Salaire), droits = Courant(Droits);
  // With 2000 and 10 days stored for a provision of 900, typing 12 days computes from 2000 and 12,
  // and typing 10 again brings back 900 without computing. A provision typed by hand in between is
  // replaced.
  Provision->SetMontant(salaire == Lu(Salaire) && droits == Lu(Droits) ? Lu(Provision)
                                                                        : ProvisionSalarieCP(salaire, droits, ModeCalculCP(), Courant(Provision)));
}

// Runs after an UPDATE whichever column it changed, even if that was just the name.
void TFormASProvCPSalarie::ApresEcriture() { MarquerTauxPersonnelCP(FCode); }

// ---- Compensatory rest ----------------------------------------------------------------------------------------------

TFormASRTTCompSalarie::TFormASRTTCompSalarie(QWidget* Parent) : TFormASSalariePaie(Parent, "FormASRTTCompSalarie", true) {
  // Leaving the salary, a day count or a rate recomputes the provision when the salary or the days changed.
  for (TEditMonnaie* e : {Salaire, Droits, Droits2, TauxCS, TauxCF})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (!FChargement) Recalculer();
    });
}

// The provision is kept in RTTCOMP_SALAIRE_BASE, whatever that name suggests; Charger reads PROV
// and PREC from the same column.
std::vector<TFormASSalariePaie::TColonnePaie> TFormASRTTCompSalarie::Colonnes() const {
  return {{Salaire, "RTTCOMP_SALAIRE"},   {Droits, "RTTCOMP_DROITS_RTT"}, {Droits2, "RTTCOMP_DROITS_COMP"},
          {TauxCS, "RTTCOMP_TAUX_CS"},    {TauxCF, "RTTCOMP_TAUX_CF"},    {Provision, "RTTCOMP_SALAIRE_BASE"}};
}

std::vector<std::string> TFormASRTTCompSalarie::Codes() const {
  std::vector<std::string> codes;
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT RTTCOMP_CODE_SAL FROM RTTCOMP_SAL ORDER BY RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_CODE_SAL");
       !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("RTTCOMP_CODE_SAL").AsString());
  return codes;
}

void TFormASRTTCompSalarie::Charger() {
  const TColonnesPaie c = ColonnesPaie();
  LibelleProvision->setText(QString::fromStdString("Provision " + DateToStr(DateRevision())));
  LibellePrecedente->setText(QString::fromStdString("Provision " + DateToStr(c.DatePrecedente)));
  auto q = KELBdd::CreerRequete("DB_D_REVISION",
                                AvecSuffixes("SELECT RTTCOMP_NOM_SAL, RTTCOMP_PRENOM_SAL, RTTCOMP_SALAIRE%0:s AS SAL, RTTCOMP_DROITS_RTT%0:s AS RTT, "
                                             "RTTCOMP_DROITS_COMP%0:s AS RC, RTTCOMP_TAUX_CS%0:s AS CS, RTTCOMP_TAUX_CF%0:s AS CF, "
                                             "RTTCOMP_SALAIRE_BASE%0:s AS PROV, RTTCOMP_SALAIRE_BASE%1:s AS PREC FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL = " +
                                                 JetSal().Texte(FCode),
                                             c.SufEnCours, c.SufPrecedent));
  if (q->Eof()) {
    FCode.clear();
    return;
  }
  Nom->setText(QString::fromStdString(TextePaie(*q, "RTTCOMP_NOM_SAL")));
  Prenom->setText(QString::fromStdString(TextePaie(*q, "RTTCOMP_PRENOM_SAL")));
  Salaire->SetMontant(MontantPaie(*q, "SAL"));
  Droits->SetMontant(MontantPaie(*q, "RTT"));
  Droits2->SetMontant(MontantPaie(*q, "RC"));
  TauxCS->SetMontant(MontantPaie(*q, "CS"));
  TauxCF->SetMontant(MontantPaie(*q, "CF"));
  Provision->SetMontant(MontantPaie(*q, "PROV"));
  Precedente->setText(QString::fromStdString(KELFormater::Nombre(MontantPaie(*q, "PREC"), ktcMonnetaire)));
  // Starting values for Recalculer: with them, leaving an untouched field after a load finds no
  // difference and keeps the stored provision.
  FSalaireCalcul = Salaire->Montant();
  FJoursCalcul = Droits->Montant() + Droits2->Montant();
}

// A walk through the fields changes nothing: the provision is computed only once the salary or the days differ
// from those it was last computed from, and comes back to the stored one when they are typed back as stored.
void TFormASRTTCompSalarie::Recalculer() {
  const Currency salaire = Courant(Salaire), jours = Courant(Droits) + Courant(Droits2);
  // Days count here as a total: going from 5 and 3 to 4 and 4 in one step still makes 8, so the
  // provision stays.
  if (salaire == FSalaireCalcul && jours == FJoursCalcul) return;
  FSalaireCalcul = salaire;
  FJoursCalcul = jours;
  // The stored provision comes back only if both counts match separately. From a stored 5 and 3,
  // typing 6 makes 9 and a computation; 6 and 2 then make 8 again, but the provision is computed
  // from 8, not restored.
  Provision->SetMontant(salaire == Lu(Salaire) && Courant(Droits) == Lu(Droits) && Courant(Droits2) == Lu(Droits2)
                            ? Lu(Provision)
                            : ProvisionSalarieRTT(salaire, jours, ModeCalculRTT()));
}

}  // namespace kel
