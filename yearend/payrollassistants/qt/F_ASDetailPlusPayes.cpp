// The person window of the best-paid persons statement (see F_ASDetailPlusPayes.h).
#include "yearend/payrollassistants/qt/F_ASDetailPlusPayes.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/PlusPayes.h"
#include "yearend/payrollassistants/qt/EditsPaie.h"

namespace kel {

namespace {

// Edits one ED_PLUS_PAYES row at a time through edits that parallel arrays tie to their columns.
// Charger fills the edits and takes a snapshot of them; Enregistrer compares the edits with that
// snapshot, updates the columns that differ and takes a new one. Moving and closing both save
// first. FCode 0 means that no row is loaded, and saving and moving then do nothing.
const char* const ColonnesTextes[] = {"EPP_NOM", "EPP_NOM_JF", "EPP_PRENOM", "EPP_EMPLOI", "EPP_ADR", "EPP_CPLT", "EPP_CP", "EPP_BUREAU"};
// Same order as ColonnesTextes and Textes. The code below relies on the positions: 0 is the name,
// 2 the first name, 6 the postal code.
const char* const TitresTextes[] = {"Nom ", "Nom de naissance", "Prénom", "Emploi", "N° et rue", "Complement", "Code postal", "Bureau"};
const char* const ColonnesMontants[] = {"EPP_REMUN",         "EPP_INDEMN_ALLOC", "EPP_AN",       "EPP_REMBOURS_DEP",
                                        "EPP_FRAIS_VOYAGES", "EPP_DEP_VEH",      "EPP_DEP_IMMOB"};
const char* const TitresMontants[] = {"Rémunérations ",    "Indemnités",          "Avant. nature",     "Remb. de dépenses",
                                      "Frais de voyages",  "Dépenses véhicules",  "Dépenses immeubles"};

}  // namespace

TFormASDetailPlusPayes::TFormASDetailPlusPayes(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASDetailPlusPayes");
  auto* colonne = new QVBoxLayout(this);
  const auto groupe = [this, colonne](const char* Titre) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), this);
    colonne->addWidget(g);
    return new QFormLayout(g);
  };
  QFormLayout* remunerations = groupe("Rémunérations directes ou indirectes");
  QFormLayout* depenses = groupe("Dépenses et charges");
  for (size_t i = 0; i < Montants.size(); ++i) {
    TEditMonnaie* m = EditNombrePaie(this, ColonnesMontants[i], false);
    (i < 4 ? remunerations : depenses)->addRow(QString::fromUtf8(TitresMontants[i]), m);
    Montants[i] = m;
  }
  QFormLayout* identite = groupe("");
  QFormLayout* adresse = groupe("Adresse");
  for (size_t i = 0; i < Textes.size(); ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(ColonnesTextes[i]);
    // Index 6, the postal code, takes 10 characters and the other texts 30.
    e->setMaxLength(i == 6 ? 10 : 30);
    (i < 4 ? identite : adresse)->addRow(QString::fromUtf8(TitresTextes[i]), e);
    Textes[i] = e;
  }
  // The name is kept in upper case.
  connect(Textes[0], &QLineEdit::textEdited, this, [this](const QString& T) {
    const int curseur = Textes[0]->cursorPosition();
    // setText sends the cursor to the end, hence the position saved before and restored after. It
    // does not emit textEdited, so the handler does not call itself.
    Textes[0]->setText(T.toUpper());
    Textes[0]->setCursorPosition(curseur);
  });
  auto* bas = new QHBoxLayout();
  AjouterNavigateur(this, bas, [this](int32_t Pas) { Deplacer(Pas); }, {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier});
  bas->addStretch();
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  BtnFermer->setDefault(true);
  bas->addWidget(BtnFermer);
  colonne->addLayout(bas);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

bool TFormASDetailPlusPayes::Preparer(int32_t EppCode, bool Ajout) {
  setWindowTitle(Ajout ? QStringLiteral("Ajout d'un salarié") : QStringLiteral("Modification des informations d'un salarié"));
  FCode = EppCode;
  // An added person counts as a change from the start, even if nothing is typed afterwards.
  FModeModif = Ajout;
  Charger();
  // Charger has put FCode back to 0 when the row was not found.
  if (FCode == 0) return false;
  if (Ajout) Textes[2]->setFocus();
  return true;
}

bool TFormASDetailPlusPayes::AfficherFeuille(int32_t EppCode, bool Ajout) {
  if (!Preparer(EppCode, Ajout)) return false;
  ExecuterModal(*this);
  return true;
}

// A missing row sets FCode to 0 and leaves the edits and the snapshot as they were.
void TFormASDetailPlusPayes::Charger() {
  auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM ED_PLUS_PAYES WHERE EPP_CODE = " + std::to_string(FCode));
  if (q->Eof()) {
    FCode = 0;
    return;
  }
  for (size_t i = 0; i < Textes.size(); ++i) Textes[i]->setText(QString::fromStdString(TextePaie(*q, ColonnesTextes[i])));
  for (size_t i = 0; i < Montants.size(); ++i) Montants[i]->SetMontant(MontantPaie(*q, ColonnesMontants[i]));
  Instantane();
}

// Taken from the edits and not from the query, so that a text shortened by the edit's maximum
// length does not later pass for a change by the user.
void TFormASDetailPlusPayes::Instantane() {
  for (size_t i = 0; i < Textes.size(); ++i) FTextesLus[i] = Textes[i]->text();
  for (size_t i = 0; i < Montants.size(); ++i) FMontantsLus[i] = Montants[i]->Montant();
  FInstantaneVide = std::all_of(FTextesLus.begin(), FTextesLus.end(), [](const QString& T) { return T.trimmed().isEmpty(); }) &&
                    std::all_of(FMontantsLus.begin(), FMontantsLus.end(), [](Currency M) { return M == Currency(); });
}

void TFormASDetailPlusPayes::Enregistrer() {
  if (FCode == 0) return;
  // Only what the user changed is written.
  std::vector<size_t> textes, montants;
  for (size_t i = 0; i < Textes.size(); ++i)
    if (Textes[i]->text() != FTextesLus[i]) textes.push_back(i);
  // Each amount is read, changed or not, because the total needs all seven. ValeurPaie also
  // commits a text still being typed.
  std::array<Currency, 7> valeurs{};
  for (size_t i = 0; i < Montants.size(); ++i)
    if ((valeurs[i] = ValeurPaie(*Montants[i])) != FMontantsLus[i]) montants.push_back(i);
  if (textes.empty() && montants.empty()) return;
  std::string affectations;
  // The column name serves as parameter name too: a new name and job give "EPP_NOM = :EPP_NOM,
  // EPP_EMPLOI = :EPP_EMPLOI". The loops further down bind by the same names.
  for (size_t i : textes) affectations += std::string(affectations.empty() ? "" : ", ") + ColonnesTextes[i] + " = :" + ColonnesTextes[i];
  for (size_t i : montants) affectations += std::string(affectations.empty() ? "" : ", ") + ColonnesMontants[i] + " = :" + ColonnesMontants[i];
  // The total follows the amounts, so that a person left through the navigator keeps his rank.
  if (!montants.empty()) affectations += ", EPP_TOTAL = :TOTAL";
  auto u = KELBdd::CreerRequete("DB_D_REVISION", "UPDATE ED_PLUS_PAYES SET " + affectations + " WHERE EPP_CODE = :CODE", false);
  if (!montants.empty()) {
    // Unchanged amounts count as well: remunerations raised from 1000 to 1200 beside benefits of
    // 300 store a total of 1500.
    Currency total;
    for (Currency v : valeurs) total += v;
    u->ParamByName("TOTAL").SetAsCurrency(total);
  }
  for (size_t i : textes) u->ParamByName(ColonnesTextes[i]).SetAsString(Textes[i]->text().trimmed().toStdString());
  for (size_t i : montants) u->ParamByName(ColonnesMontants[i]).SetAsCurrency(valeurs[i]);
  u->ParamByName("CODE").SetAsInteger(FCode);
  u->ExecSQL();
  // An empty snapshot (every text empty, every amount 0) counts as no change.
  if (!FInstantaneVide) FModeModif = true;
  // The stored values become the new reference, so a second call without further typing writes
  // nothing.
  Instantane();
}

void TFormASDetailPlusPayes::Deplacer(int32_t Pas) {
  if (FCode == 0) return;
  Enregistrer();
  std::vector<int32_t> codes;
  // Read after saving, since a new total may have moved the person. EPP_CODE settles equal totals,
  // so the order stays the same from one move to the next.
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT EPP_CODE FROM ED_PLUS_PAYES ORDER BY EPP_TOTAL DESC, EPP_CODE"); !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("EPP_CODE").AsInteger());
  if (codes.empty()) return;
  const auto ici = std::find(codes.begin(), codes.end(), FCode);
  const int64_t i = ici == codes.end() ? 0 : ici - codes.begin(), dernier = static_cast<int64_t>(codes.size()) - 1;
  // A person no longer in the list counts as position 0. The two extreme steps are tested first;
  // the others are added in 64 bits and clamped: among 3 persons, +1 from index 2 stays on 2.
  const int64_t cible = Pas == INT32_MIN ? 0 : Pas == INT32_MAX ? dernier : std::clamp<int64_t>(i + Pas, 0, dernier);
  FCode = codes[static_cast<size_t>(cible)];
  Charger();
}

// Saving comes first, so that CloturerPersonnePlusPayes works on the stored row. It receives the
// person shown at closing, not those passed through with the navigator.
void TFormASDetailPlusPayes::done(int Resultat) {
  Enregistrer();
  CloturerPersonnePlusPayes(FCode);
  TKELForm::done(Resultat);
}

}  // namespace kel
