// Document-name masks (see MasqueDocument.h).
#include "dossier/MasqueDocument.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// One shared slot for the payroll services, null until DefinirServicesPaieMasque fills it, so
// callers must test it before use.
std::shared_ptr<IServicesPaieMasque>& ServicesPaie() {
  static std::shared_ptr<IServicesPaieMasque> services;
  return services;
}

bool AppliPaie() { return AppliEnCours().contains(aPaie); }

// The values that stand for "no bound" of a criterion; Paie: only in the payroll application, else only
// outside it, Toujours: in both.
enum class TPortee { Toujours, Paie, HorsPaie };
// Code is written bare and in capitals, without brackets, and Valeur in capitals, because
// EstBorneLarge compares them with text already put in that form.
struct TBorneLarge {
  const char* Code;
  const char* Valeur;
  TPortee Portee;
};
// A code may have several rows, and one matching row is enough. The scope matters where
// applications differ: REG_FIN "9999" counts as no bound in payroll but is kept as a real end code
// elsewhere, while "ZZZZ" is the reverse.
constexpr TBorneLarge BornesLarges[] = {
    {"ETAB_FIN", "ZZZZ", TPortee::Toujours},
    {"SAL_FIN", "ZZZZZZ", TPortee::Toujours},
    {"CPT_DEB", "1", TPortee::Toujours},
    {"CPT_DEB", "C", TPortee::Toujours},
    {"CPT_DEB", "F", TPortee::Toujours},
    {"CPT_FIN", "999999999999", TPortee::Toujours},
    {"CPT_FIN", "CZZZZZZZZZZZZ", TPortee::Toujours},
    {"CPT_FIN", "FZZZZZZZZZZZZ", TPortee::Toujours},
    {"CPT_CLID", "C", TPortee::Toujours},
    {"CPT_CLIF", "CZZZZZZZZZZZZ", TPortee::Toujours},
    {"CPT_FOUD", "F", TPortee::Toujours},
    {"CPT_FOUF", "FZZZZZZZZZZZZ", TPortee::Toujours},
    {"BDX_FIN", "ZZZZZZZZZZ", TPortee::Toujours},
    {"CONV_FIN", "ZZZZZ", TPortee::Toujours},
    {"CYCL_FIN", "Z", TPortee::Toujours},
    {"DOS_FIN", "ZZZZZZZZZZ", TPortee::Toujours},
    {"REG_FIN", "9999", TPortee::Paie},
    {"REG_FIN", "ZZZZ", TPortee::HorsPaie},
    {"REG_FIN", "ZZZ", TPortee::HorsPaie},
    {"SEC_FIN", "ZZ", TPortee::Paie},
    {"SEC_FIN", "ZZZZZZZZZZZZZZZZZZZZ", TPortee::HorsPaie},
    {"SEC_FIN", "ZZZZZZZZZZZZZZZZ", TPortee::HorsPaie},
    {"SEC_FIN", "ZZZZ", TPortee::HorsPaie},
    {"GRP_FIN", "9999", TPortee::Paie},
    {"IMMO_FIN", "ZZZZZZ", TPortee::Toujours},
    {"JNL_FIN", "ZZZZ", TPortee::Toujours},
    {"TVA_FIN", "ZZZZZZZZZZZZZZZZ", TPortee::Toujours},
};

// Code must arrive in capitals and without brackets; only Valeur is capitalised here, so "zzzz"
// matches "ZZZZ".
bool EstBorneLarge(const std::string& Code, const std::string& Valeur) {
  const bool paie = AppliPaie();
  const std::string valeur = UpperCase(Valeur);
  return std::any_of(std::begin(BornesLarges), std::end(BornesLarges), [&](const TBorneLarge& b) {
    if (b.Portee == TPortee::Paie && !paie) return false;
    if (b.Portee == TPortee::HorsPaie && paie) return false;
    return Code == b.Code && valeur == b.Valeur;
  });
}

// Range tag, start code, end code.
constexpr const char* Fourchettes[][3] = {
    {"[CONV_FOURCHETTE]", "[CONV_DEB]", "[CONV_FIN]"}, {"[CPT_FOURCHETTE]", "[CPT_DEB]", "[CPT_FIN]"},
    {"[CPT_CLI_FOURCHETTE]", "[CPT_CLID]", "[CPT_CLIF]"}, {"[CPT_FOU_FOURCHETTE]", "[CPT_FOUD]", "[CPT_FOUF]"},
    {"[CPT_GEN_FOURCHETTE]", "[CPT_GEND]", "[CPT_GENF]"}, {"[CYCL_FOURCHETTE]", "[CYCL_DEB]", "[CYCL_FIN]"},
    {"[DOS_FOURCHETTE]", "[DOS_DEB]", "[DOS_FIN]"},       {"[ETAB_FOURCHETTE]", "[ETAB_DEB]", "[ETAB_FIN]"},
    {"[SAL_FOURCHETTE]", "[SAL_DEB]", "[SAL_FIN]"},       {"[GRP_FOURCHETTE]", "[GRP_DEB]", "[GRP_FIN]"},
    {"[REG_FOURCHETTE]", "[REG_DEB]", "[REG_FIN]"},       {"[IMMO_FOURCHETTE]", "[IMMO_DEB]", "[IMMO_FIN]"},
    {"[JNL_FOURCHETTE]", "[JNL_DEB]", "[JNL_FIN]"},       {"[MILL_FOURCHETTE]", "[MILL_DEB]", "[MILL_FIN]"},
    {"[PER_FOURCHETTE]", "[PER_DEB]", "[PER_FIN]"},       {"[SEC_FOURCHETTE]", "[SEC_DEB]", "[SEC_FIN]"},
    {"[TVA_FOURCHETTE]", "[TVA_DEB]", "[TVA_FIN]"},       {"[BDX_FOURCHETTE]", "[BDX_DEB]", "[BDX_FIN]"},
};

// With both bounds, "0001" and "0010" give "0001 à 0010". Equal bounds or a missing end give the
// start alone, a missing start gives the end alone, and two empty bounds give an empty text.
std::string TexteFourchette(const std::string& Debut, const std::string& Fin) {
  if (Debut.empty() && Fin.empty()) return "";
  if (Debut == Fin || Fin.empty()) return Debut;
  if (!Debut.empty()) return Debut + " à " + Fin;
  return Fin;
}

void Remplacer(std::string& Texte, const std::string& Tag, const std::string& Valeur) {
  RemplacerChaine(Texte, Tag, Valeur, true);
}

}  // namespace

// Replaces the services for every mask object; passing null removes them, and Substituer then
// leaves the payroll tags as they are.
void DefinirServicesPaieMasque(std::shared_ptr<IServicesPaieMasque> Services) { ServicesPaie() = std::move(Services); }

// A bound that means "no limit" is stored as an empty value rather than dropped, so its tag is
// still replaced, by nothing, and a range built on it shows only its other bound.
void TMasqueDocument::AjouterCodeValeur(const std::string& Code, const std::string& Valeur) {
  std::string code = UpperCase(Trim(Code));
  std::string valeur = EstBorneLarge(code, Valeur) ? std::string() : Valeur;
  // The empty test must come first, since front() and back() are undefined on an empty string.
  if (code.empty() || (code.front() != '[' && code.back() != ']')) code = "[" + code + "]";
  // Removing the earlier entry keeps each code at most once; a code set again moves to the end of
  // the list, which is also the order of substitution.
  std::erase_if(FListeCodeValeur, [&](const auto& e) { return e.first == code; });
  FListeCodeValeur.emplace_back(code, Trim(valeur));
}

// Code must be given as stored, in capitals with its brackets. An unknown code and a code held
// with an empty value both give an empty text.
std::string TMasqueDocument::Valeur(const std::string& Code) const {
  for (const auto& [code, valeur] : FListeCodeValeur) {
    if (code == Code) return valeur;
  }
  return "";
}

std::vector<std::string> TMasqueDocument::ListeCodeValeur() const {
  std::vector<std::string> liste;
  for (const auto& [code, valeur] : FListeCodeValeur) liste.push_back(code + "=" + valeur);
  return liste;
}

// Held values go in first, then ranges, then the dossier's own data, so a value set by the caller
// wins over the dossier's for the same tag. A tag contained in a held value can itself be replaced
// by a later step.
std::string TMasqueDocument::Substituer(std::string Masque, const std::string& NomDocParDefaut,
                                        const std::string& Compte) {
  // This must precede the loop, which reads the title from the list. The default is stored in the
  // object, so it remains for later calls.
  if (!NomDocParDefaut.empty() && Valeur("[TITRE]").empty()) AjouterCodeValeur("TITRE", NomDocParDefaut);
  for (const auto& [code, valeur] : FListeCodeValeur) Remplacer(Masque, code, valeur);
  // Ranges are computed from the held bounds: ETAB_DEB "0001" with ETAB_FIN "ZZZZ", stored empty,
  // gives just "0001".
  for (const auto& f : Fourchettes) {
    if (Masque.find(f[0]) != std::string::npos) Remplacer(Masque, f[0], TexteFourchette(Valeur(f[1]), Valeur(f[2])));
  }
  // The tags below need an open dossier; without one they stay in the text.
  if (!DossierOuvert()) return Masque;

  const auto date = [](TDateTime D) { return FormatDateTime("dd/mm/yyyy", D); };
  Remplacer(Masque, "[CODE_DOSSIER]", CodeDossierEnCours());
  Remplacer(Masque, "[DATE_DEX_N]", date(DebutExercice()));
  Remplacer(Masque, "[DATE_FEX_N]", date(FinExercice()));
  Remplacer(Masque, "[NOM_DOSSIER]", NomDossier());
  Remplacer(Masque, "[TITRE_DOSSIER]", TitreDossier());
  Remplacer(Masque, "[RS_DOSSIER]", DataModuleBDDCommun().EnregDossier().DOS_RS);
  Remplacer(Masque, "[ANNEE_FEX_N]", FormatDateTime("yyyy", FinExercice()));
  // The time is read once so that both tags show the same day even around midnight.
  const std::string aujourdhui = date(Now());
  Remplacer(Masque, "[DATE]", aujourdhui);
  Remplacer(Masque, "[EDIT_DATE]", aujourdhui);
  if (AppliPaie()) {
    // The local copy of the pointer keeps the services alive for the whole block.
    if (const std::shared_ptr<IServicesPaieMasque> paie = ServicesPaie()) {
      TDateTime debut = 0, fin = 0, debut12 = 0, fin12 = 0;
      // The dates span the start of period 1 to the end of period 12; the other two results are
      // not used.
      paie->DatesPeriodePaie(1, debut, fin);
      paie->DatesPeriodePaie(12, debut12, fin12);
      Remplacer(Masque, "[MILLESIME]", std::to_string(paie->MillesimePaie()));
      Remplacer(Masque, "[DATE_DEB_N]", date(debut));
      Remplacer(Masque, "[DATE_DEB]", date(debut));
      Remplacer(Masque, "[DATE_FIN_N]", date(fin12));
      Remplacer(Masque, "[DATE_FIN]", date(fin12));
    }
  } else {
    Remplacer(Masque, "[SITUATION]", LibellePeriodeTraitement());
    Remplacer(Masque, "[DATE_DEB_N]", date(DebutExercice()));
    Remplacer(Masque, "[DATE_DEB]", date(DebutExercice()));
    Remplacer(Masque, "[DATE_FIN_N]", date(FinExercice()));
    Remplacer(Masque, "[DATE_FIN]", date(FinExercice()));
    // A zero revision date means none, so the tag becomes empty instead of showing day zero as a
    // date.
    Remplacer(Masque, "[DATE_REV]", DateRevision() == 0 ? std::string() : date(DateRevision()));
    if (!Compte.empty()) Remplacer(Masque, "[CPT_CLIE]", Compte);
  }
  return Masque;
}

// The mask of the function's first PLAN_CLASSEMENT row is tried first, then the default name, the
// function's label and the application's title, stopping at the first that is not empty.
std::string TMasqueDocument::NomDocument(const std::string& FctCode, const std::string& NomDocParDefaut, bool Corriger,
                                         const std::string& Compte) {
  std::string resultat;
  if (!FctCode.empty()) {
    std::unique_ptr<TKELQuery> plan = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT PC_MASQUE FROM PLAN_CLASSEMENT WHERE FONC_CODE = " + KELValSQLJet::Instance().Texte(FctCode));
    plan->First();
    const std::string masque = plan->Eof() ? std::string() : plan->FieldByName("PC_MASQUE").AsString();
    if (!Trim(masque).empty()) {
      resultat = Substituer(masque, NomDocParDefaut, Compte);
      if (Corriger) resultat = KELFichier::SupprimerCaracteresInterdit(resultat);
    }
  }
  // Also reached when a mask resolves to nothing: "[CPT_FOURCHETTE]" with bounds "1" and
  // "999999999999", both stored empty, falls back to the default name.
  if (Trim(resultat).empty()) {
    resultat = NomDocParDefaut;
    if (resultat.empty()) resultat = LibelleFonction(FctCode);
    if (resultat.empty()) resultat = TitreApplication();
  }
  return resultat;
}

// The held end date wins over the held start date. Failing both, the revision date is used only in
// accounting, with a dossier open and a function listed in TableORI; otherwise the result is 0,
// meaning no date.
TDateTime TMasqueDocument::DateGed(const std::string& FctCode) const {
  TDateTime d = 0;
  // Resetting to 0 after a failed conversion makes the following tests independent of what the
  // call left in d.
  if (!TryStrToDate(Valeur("[DATE_FIN]"), d)) d = 0;
  if (d == 0 && !TryStrToDate(Valeur("[DATE_DEB]"), d)) d = 0;
  if (d != 0) return d;
  const std::string fonction = Trim(FctCode);
  if (!DossierOuvert() || !AppliEnCours().contains(aCompta) || fonction.empty()) return 0;
  const auto& assistants = TableORI();
  const bool assistant = std::any_of(assistants.begin(), assistants.end(),
                                     [&](const TEnregORI& a) { return a.FctCode == fonction; });
  return assistant ? DateRevision() : 0;
}

}  // namespace kel
