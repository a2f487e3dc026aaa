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

namespace kel {

namespace {

QDoubleSpinBox* Montant(QWidget* Parent, const char* Nom) {
  auto* s = new QDoubleSpinBox(Parent);
  s->setObjectName(Nom);
  s->setDecimals(4);
  s->setRange(-1e12, 1e12);
  return s;
}
Currency Valeur(const QDoubleSpinBox* S) { return Currency::DepuisDouble(S->value()); }
std::string Nombre(const QDoubleSpinBox* S) { return KELValSQL::Double(Valeur(S).EnDouble()); }
const KELValSQL& JetSal() { return KELValSQLJet::Instance(); }

}  // namespace

TFormASSalariePaie::TFormASSalariePaie(QWidget* Parent, const char* NomForme, bool DeuxDroits) : TKELForm(Parent) {
  setObjectName(NomForme);
  setWindowTitle(QStringLiteral("Salarié"));
  auto* colonne = new QVBoxLayout(this);
  auto* f = new QFormLayout();
  Nom = new QLineEdit(this);
  Nom->setMaxLength(30);
  Prenom = new QLineEdit(this);
  Prenom->setMaxLength(30);
  Salaire = Montant(this, "Salaire");
  Droits = Montant(this, "Droits");
  Droits2 = DeuxDroits ? Montant(this, "DroitsComp") : nullptr;
  TauxCS = Montant(this, "TauxCS");
  TauxCF = Montant(this, "TauxCF");
  Provision = Montant(this, "Provision");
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
  for (QDoubleSpinBox* s : {Salaire, Droits, Droits2})
    if (s != nullptr)
      connect(s, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!FChargement) Recalculer();
      });
  for (QDoubleSpinBox* s : {Salaire, Droits, Droits2, TauxCS, TauxCF, Provision})
    if (s != nullptr)
      connect(s, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!FChargement) FModeModif = true;
      });
  for (QLineEdit* e : {Nom, Prenom})
    connect(e, &QLineEdit::textEdited, this, [this] { FModeModif = true; });
}

bool TFormASSalariePaie::Preparer(const std::string& Code) {
  FCode = Code;
  FModeModif = false;
  FChargement = true;
  Charger();
  FChargement = false;
  return !FCode.empty();
}

bool TFormASSalariePaie::AfficherFeuille(const std::string& Code) {
  if (!Preparer(Code)) return false;
  ExecuterModal(*this);
  return true;
}

void TFormASSalariePaie::Enregistrer() {
  if (FCode.empty()) return;
  Ecrire();
}

void TFormASSalariePaie::Deplacer(int32_t Pas) {
  const std::vector<std::string> codes = Codes();
  if (codes.empty() || FCode.empty()) return;
  Enregistrer();
  const auto ici = std::find(codes.begin(), codes.end(), FCode);
  const int64_t i = ici == codes.end() ? 0 : ici - codes.begin(), dernier = static_cast<int64_t>(codes.size()) - 1;
  const int64_t cible = Pas == INT32_MIN ? 0 : Pas == INT32_MAX ? dernier : std::clamp<int64_t>(i + Pas, 0, dernier);
  FCode = codes[static_cast<size_t>(cible)];
  FChargement = true;
  Charger();
  FChargement = false;
}

void TFormASSalariePaie::done(int Resultat) {
  Enregistrer();
  TKELForm::done(Resultat);
}

TFormASProvCPSalarie::TFormASProvCPSalarie(QWidget* Parent) : TFormASSalariePaie(Parent, "FormASProvCPSalarie", false) {}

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
  Salaire->setValue(MontantPaie(*q, "SAL").EnDouble());
  Droits->setValue(MontantPaie(*q, "DR").EnDouble());
  TauxCS->setValue(MontantPaie(*q, "CS").EnDouble());
  TauxCF->setValue(MontantPaie(*q, "CF").EnDouble());
  Provision->setValue(MontantPaie(*q, "PROV").EnDouble());
  Precedente->setText(QString::fromStdString(KELFormater::Nombre(MontantPaie(*q, "PREC"), ktcMonnetaire)));
}

void TFormASProvCPSalarie::Recalculer() {
  Provision->setValue(ProvisionSalarieCP(Valeur(Salaire), Valeur(Droits), ModeCalculCP(), Valeur(Provision)).EnDouble());
}

void TFormASProvCPSalarie::Ecrire() {
  KELBdd::ExecuterSQL("DB_D_REVISION", AvecSuffixes(Format("UPDATE PROVCP_SAL SET PROVCP_NOM_SAL = %s, PROVCP_PRENOM_SAL = %s, PROVCP_SALAIRE%%0:s = %s, "
                                                           "PROVCP_DROITS%%0:s = %s, PROVCP_TAUX_CS%%0:s = %s, PROVCP_TAUX_CF%%0:s = %s, "
                                                           "PROVCP_PROV%%0:s = %s WHERE PROVCP_CODE_SAL = %s",
                                                           JetSal().Texte(UpperCase(Nom->text().toStdString())).c_str(),
                                                           JetSal().Texte(Prenom->text().toStdString()).c_str(), Nombre(Salaire).c_str(),
                                                           Nombre(Droits).c_str(), Nombre(TauxCS).c_str(), Nombre(TauxCF).c_str(), Nombre(Provision).c_str(),
                                                           JetSal().Texte(FCode).c_str()),
                                                    ColonnesPaie().SufEnCours));
  MarquerTauxPersonnelCP(FCode);
}

TFormASRTTCompSalarie::TFormASRTTCompSalarie(QWidget* Parent) : TFormASSalariePaie(Parent, "FormASRTTCompSalarie", true) {}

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
  Salaire->setValue(MontantPaie(*q, "SAL").EnDouble());
  Droits->setValue(MontantPaie(*q, "RTT").EnDouble());
  Droits2->setValue(MontantPaie(*q, "RC").EnDouble());
  TauxCS->setValue(MontantPaie(*q, "CS").EnDouble());
  TauxCF->setValue(MontantPaie(*q, "CF").EnDouble());
  Provision->setValue(MontantPaie(*q, "PROV").EnDouble());
  Precedente->setText(QString::fromStdString(KELFormater::Nombre(MontantPaie(*q, "PREC"), ktcMonnetaire)));
}

void TFormASRTTCompSalarie::Recalculer() {
  Provision->setValue(ProvisionSalarieRTT(Valeur(Salaire), Valeur(Droits) + Valeur(Droits2), ModeCalculRTT()).EnDouble());
}

void TFormASRTTCompSalarie::Ecrire() {
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      AvecSuffixes(Format("UPDATE RTTCOMP_SAL SET RTTCOMP_NOM_SAL = %s, RTTCOMP_PRENOM_SAL = %s, RTTCOMP_SALAIRE%%0:s = %s, "
                                          "RTTCOMP_DROITS_RTT%%0:s = %s, RTTCOMP_DROITS_COMP%%0:s = %s, RTTCOMP_TAUX_CS%%0:s = %s, "
                                          "RTTCOMP_TAUX_CF%%0:s = %s, RTTCOMP_SALAIRE_BASE%%0:s = %s WHERE RTTCOMP_CODE_SAL = %s",
                                          JetSal().Texte(UpperCase(Nom->text().toStdString())).c_str(), JetSal().Texte(Prenom->text().toStdString()).c_str(),
                                          Nombre(Salaire).c_str(), Nombre(Droits).c_str(), Nombre(Droits2).c_str(), Nombre(TauxCS).c_str(),
                                          Nombre(TauxCF).c_str(), Nombre(Provision).c_str(), JetSal().Texte(FCode).c_str()),
                                   ColonnesPaie().SufEnCours));
}

}  // namespace kel
