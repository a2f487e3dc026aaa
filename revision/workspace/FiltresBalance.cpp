// The account filters' rules (see the header).
#include "revision/workspace/FiltresBalance.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;
using espace::Jet;

bool CompteRespecteFiltre(TControleFiltre Controle, int32_t Choix, const TLigneFiltre& L) {
  if (Choix == 0) return true;
  const bool eviter = Choix == 1;
  switch (Controle) {
    case cfSoldes: return eviter ? L.Solde != Currency() : L.Solde == Currency();
    case cfRevises: return L.BalRev == (eviter ? "N" : "O");
    case cfSupervises: return Trim(L.ColCodeSup).empty() == eviter;
    case cfNonMouv: return !L.NonMouvemente;
    case cfPtSuspens: return L.PointSuspens;
  }
  return true;
}

bool VisaBasculeRejete(const std::set<std::string>& Liste, bool MarqueChargee, const std::string& Compte, bool Valeur) {
  if (Liste.empty()) return false;
  const bool effective = Liste.count(Compte) > 0 ? !MarqueChargee : MarqueChargee;
  return effective == Valeur;
}

bool AccepterLigneBalance(const TFiltreEnregistrement& F, const TLigneFiltre& L) {
  if (F.EviterNonMouv && L.NonMouvemente) return false;
  if (F.PtSuspens && F.CptSuspens.count(L.CptCode) == 0) return false;
  if (F.Visas != nullptr) {
    const auto rejete = [&](const std::set<std::string>& Liste, int32_t Choix, bool Marque) {
      return (Choix == 1 && VisaBasculeRejete(Liste, Marque, L.CptCode, true)) ||
             (Choix == 2 && VisaBasculeRejete(Liste, Marque, L.CptCode, false));
    };
    if (rejete(F.Visas->Revise, F.CbRevises, L.Revise)) return false;
    if (rejete(F.Visas->Supervise, F.CbSupervises, L.Supervise)) return false;
  }
  return !F.PageGrandLivre || L.Type == tlbCompte;
}

int32_t LigneCibleFiltre(int32_t Nombre, int32_t Courant, const std::function<bool(int32_t)>& Passe) {
  if (Courant < 0 || Courant >= Nombre) return -1;
  if (Passe(Courant)) return Courant;
  for (int32_t i = Courant + 1; i < Nombre; ++i)
    if (Passe(i)) return i;
  for (int32_t i = Courant - 1; i >= 0; --i)
    if (Passe(i)) return i;
  return -1;
}

namespace {

// The stores keep these flags as texts ("True", "Vrai", "O", "1"...) or booleans.
bool Drapeau(TKELQuery& Q, const char* Champ) {
  TField* f = Q.FindField(Champ);
  if (f == nullptr || f->IsNull()) return false;
  if (f->DataType() == ftBoolean) return f->AsBoolean();
  const std::string v = UpperCase(Trim(f->AsString()));
  return v == "TRUE" || v == "VRAI" || v == "O" || v == "1" || v == "-1";
}

}  // namespace

TAnneesNonMouvement LireAnneesNonMouvement() {
  TAnneesNonMouvement a;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, "SELECT * FROM AVANCEMENT");
  if (!q->Eof()) {
    a.N = Drapeau(*q, "AVA_CPT_NON_MOUV_N");
    a.Nm1 = Drapeau(*q, "AVA_CPT_NON_MOUV_NM1");
    a.Nm2 = Drapeau(*q, "AVA_CPT_NON_MOUV_NM2");
  }
  if (!a.N && !a.Nm1 && !a.Nm2) a = {true, true, true};
  return a;
}

std::string IndiceComptesNonMouv(const TAnneesNonMouvement& A) {
  std::string s;
  if (A.N) s = "N";
  if (A.Nm1) s += s.empty() ? "N-1" : A.Nm2 ? ", N-1" : " et N-1";
  if (A.Nm2) s += s.empty() ? "N-2" : " et N-2";
  return Format("Eviter les comptes non mouvementés (sur %s)", s);
}

bool CompteAvecPointSuspens(const std::string& Compte, bool NP1) {
  const int exercice = NP1 ? 10 : 0;
  const auto existe = [&](const char* Table, const char* Prefixe) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, Format("SELECT CPT_CODE FROM %s WHERE CPT_CODE = %s AND %s_EXE = %d AND %s_SUS = TRUE AND %s_REG = FALSE",
                             Table, Jet(Compte), Prefixe, exercice, Prefixe, Prefixe, Prefixe));
    return !q->Eof();
  };
  return existe("NOTES_COMPTE", "NC") || existe("NOTES_CAL_COMPTE", "NCC");
}

}  // namespace kel
