// The bulk tools of the chart of accounts (see the header).
#include "accounting/OutilsPlanComptable.h"

#include <memory>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/KELCodes.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// Works on single decoded code points, so a letter stored as a base letter followed by a combining
// accent falls in the default case and keeps its accent.
char32_t SansAccent(char32_t C) {
  switch (C) {
    case U'à': case U'â': case U'ä': return U'a';
    case U'è': case U'é': case U'ê': case U'ë': return U'e';
    case U'î': case U'ï': return U'i';
    case U'ô': case U'ö': return U'o';
    case U'ù': case U'û': case U'ü': return U'u';
    case U'ÿ': return U'y';
    default: return C;
  }
}

// Replaces every occurrence of Cherche (not empty) in Texte.
std::string Remplacer(std::string Texte, const std::string& Cherche, const std::string& Par) {
  // The search resumes after the inserted text, so a replacement that contains the sought text is
  // not replaced again: "a" by "aa" in "aba" gives "aabaa", and the loop ends.
  for (size_t p = Texte.find(Cherche); p != std::string::npos; p = Texte.find(Cherche, p + Par.size()))
    Texte.replace(p, Cherche.size(), Par);
  return Texte;
}

}  // namespace

std::string EnMajusculesSansAccents(const std::string& Libelle) {
  std::string r;
  // The loop has no step of its own: utf8::Lire moves p past the character it reads.
  for (size_t p = 0; p < Libelle.size();) utf8::Ajouter(r, SansAccent(utf8::Lire(Libelle, p)));
  // Accents go first because only ASCII letters are raised here: "été" becomes "ete", then "ETE".
  // In the other order it would end as "eTe".
  return utf8::MajusculesAscii(r);
}

std::string EnMinusculesPremiereMajuscule(const std::string& Libelle) {
  if (Libelle.empty()) return Libelle;
  // A byte offset, not a character count: a first letter held on two bytes, such as "É", must not
  // be cut in the middle.
  const size_t premier = utf8::Decalage(Libelle, 1);
  return utf8::MajusculesAscii(Libelle.substr(0, premier)) + utf8::MinusculesAscii(Libelle.substr(premier));
}

std::string NouvelIntitule(const TOptionsIntitules& Options, const std::string& Libelle) {
  switch (Options.Mode) {
    case miMajuscules: return EnMajusculesSansAccents(Libelle);
    case miMinuscules: return EnMinusculesPremiereMajuscule(Libelle);
    case miRemplacement:
      // An empty search text is stopped here, as Remplacer would find it at every position and
      // never end.
      return Options.Rechercher.empty() ? Libelle : Remplacer(Libelle, Options.Rechercher, Options.RemplacerPar);
  }
  // Reached only when Mode holds a value outside the enumeration; the label is then left alone.
  return Libelle;
}

std::vector<std::string> RequetesIntitulesWeb(const std::vector<std::pair<std::string, std::string>>& Libelles) {
  std::vector<std::string> r;
  for (const auto& [code, libelle] : Libelles) {
    TParams params;
    params.CreateParam(ftUnknown, "L").SetValue(Variant(libelle));
    params.CreateParam(ftUnknown, "C").SetValue(Variant(code));
    // The values are written into the text of the statement, since ExecuterEnBloc receives the SQL
    // alone, without parameters.
    r.push_back(TKELQuery::SubstituerParametres("UPDATE COMPTE SET CPT_LIB = :L WHERE CPT_CODE = :C", params));
  }
  return r;
}

std::vector<std::string> ModifierIntitules(const TOptionsIntitules& Options, const TProgressionOutils& Progression) {
  const auto progresser = [&](const std::string& Texte) {
    if (Progression) Progression(Texte);
  };
  if (Options.Mode == miRemplacement)
    progresser("Remplacement du caractère \"" + Options.Rechercher + "\" dans les intitulés...");
  // The walk follows the primary key, not the label, so saving a new CPT_LIB does not move the row
  // within the walk and no account is skipped or met twice.
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false, mcComplet);
  if (!Options.Tiers) {
    comptes->SetFilter("CPT_CATEG = 'G'");
    comptes->SetFiltered(true);
  }
  comptes->Open();
  std::vector<std::string> refuses;
  // Filled only after a successful Post, so the web copy never receives a label whose saving
  // failed.
  std::vector<std::pair<std::string, std::string>> enregistres;
  // The web copy follows what was saved, even when a later account fails.
  const auto synchroniser = [&] {
    if (enregistres.empty() || !DossierWebConnecte(false)) return;
    progresser("Synchronisation avec i-Volta...");
    ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), RequetesIntitulesWeb(enregistres));
  };
  try {
    for (comptes->First(); !comptes->Eof(); comptes->Next()) {
      const std::string code = comptes->FieldByName("CPT_CODE").AsString();
      if (Options.Mode == miMajuscules) progresser("Passage en majuscule du libellé du compte : '" + code + "'");
      else if (Options.Mode == miMinuscules) progresser("Passage en minuscule du libellé du compte : '" + code + "'");
      const std::string avant = comptes->FieldByName("CPT_LIB").AsString();
      const std::string apres = NouvelIntitule(Options, avant);
      // Tested before the comparison with the old label, so an account whose label was already
      // empty is listed as well. Replacing "Divers" by nothing in the label "Divers" also ends
      // here.
      if (apres.empty()) {
        refuses.push_back(code);
        continue;
      }
      // An unchanged label costs no write, and the web copy gets no statement for it.
      if (apres == avant) continue;
      comptes->Edit();
      comptes->FieldByName("CPT_LIB").SetAsString(apres);
      comptes->Post();
      enregistres.emplace_back(code, apres);
    }
  } catch (...) {
    // A failure between Edit and Post leaves the row in edit state; the pending change is dropped
    // before the web copy is updated.
    if (comptes->State() != dsBrowse) comptes->Cancel();
    synchroniser();
    throw;
  }
  synchroniser();
  return refuses;
}

std::string MessageIntitulesRefuses(const std::vector<std::string>& Codes) {
  std::string m = "ATTENTION ! Certains libellés de compte n'ont pas pu être traités car le résultat serait un libellé de "
                  "compte vide : \r\n";
  for (const std::string& c : Codes) m += c + "\r\n";
  return m;
}

// The codes are taken as given: only their use in entries is tested here, so choosing deactivated
// accounts is up to the caller.
std::vector<std::string> SupprimerComptesInactifs(const std::vector<std::string>& Codes) {
  std::vector<std::string> conserves;
  if (Codes.empty()) return conserves;
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "CATEG_CPT", true, mcComplet);
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
  for (const std::string& code : Codes) {
    if (CompteUtiliseEnEcritures(code)) {
      conserves.push_back(code);
      continue;
    }
    // The CATEG_CPT index is searched by category, then code, hence the one-letter string built
    // first. A code that is not found is passed over and does not appear among the kept ones.
    if (comptes->FindKey({Variant(std::string(1, CategorieCompte(code))), Variant(code)})) comptes->Delete();
  }
  bloc.Terminer();
  return conserves;
}

// Reads the whole chart and compares in memory; rfind from position 0 can match only at the start,
// so "401" takes "401000" but not "1401".
std::vector<std::string> ComptesSousRacine(const std::string& Racine) {
  std::vector<std::string> codes;
  if (Racine.empty()) return codes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE");
       !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    if (code.rfind(Racine, 0) == 0) codes.push_back(code);
  }
  return codes;
}

// Colonne goes into the SQL as it stands, so it must be a column name fixed by the code, never
// typed text. 250 codes give three statements of 100, 100 and 50; no code gives no statement,
// hence never an empty IN list.
std::vector<std::string> RequetesColonneComptes(const std::string& Colonne, const std::string& Valeur,
                                                const std::vector<std::string>& Codes) {
  std::vector<std::string> r;
  for (size_t debut = 0; debut < Codes.size(); debut += 100) {
    TParams params;
    params.CreateParam(ftUnknown, "V").SetValue(Variant(Valeur));
    std::string liste;
    for (size_t i = debut; i < Codes.size() && i < debut + 100; ++i) {
      // Names restart at C0 in each block, which works because each block has its own parameter
      // set.
      const std::string nom = "C" + std::to_string(i - debut);
      params.CreateParam(ftUnknown, nom).SetValue(Variant(Codes[i]));
      liste += (liste.empty() ? ":" : ", :") + nom;
    }
    r.push_back(TKELQuery::SubstituerParametres("UPDATE COMPTE SET " + Colonne + " = :V WHERE CPT_CODE IN (" + liste + ")", params));
  }
  return r;
}

// Expense and income accounts count as one family: an income root on an expense account gives
// irAucune. An account or root that belongs to neither family nor to the balance sheet is not
// reported either.
TIncompatibiliteRadical IncompatibiliteRadical(const std::string& Compte, const std::string& Radical) {
  const bool gestion = EstCompteCharge(Compte) || EstCompteProduit(Compte);
  const bool radicalGestion = EstCompteCharge(Radical) || EstCompteProduit(Radical);
  if (gestion && EstCompteBilan(Radical)) return irGestionVersBilan;
  if (!gestion && EstCompteBilan(Compte) && radicalGestion) return irBilanVersGestion;
  return irAucune;
}

// The codes are read once from the dossier and the same statements then run on both databases, the
// dossier first. An empty Racine selects no account, so nothing is changed.
void AppliquerRadicalSubstitution(const std::string& Radical, const std::string& Racine) {
  const std::vector<std::string> requetes = RequetesColonneComptes("CPT_ASSIMILE", Radical, ComptesSousRacine(Racine));
  ExecuterEnBloc(DataModuleBDDCompta().DatabaseD_COMPTA(), requetes);
  if (DossierWebConnecte(false)) ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requetes);
}

void AppliquerCodeRegroupement(const std::string& Code, const std::string& Racine) {
  ExecuterEnBloc(DataModuleBDDCompta().DatabaseD_COMPTA(), RequetesColonneComptes("CPT_REGROUP_EC", Code, ComptesSousRacine(Racine)));
}

// A single statement selects on the present grouping code, so no list of accounts has to be read
// first.
void TransfererCodeRegroupement(const std::string& Source, const std::string& Destination) {
  TParams params;
  params.CreateParam(ftUnknown, "D").SetValue(Variant(Destination));
  params.CreateParam(ftUnknown, "S").SetValue(Variant(Source));
  KELBdd::ExecuterSQL("DB_D_COMPTA", TKELQuery::SubstituerParametres(
                                         "UPDATE COMPTE SET CPT_REGROUP_EC = :D WHERE CPT_REGROUP_EC = :S", params));
}

std::vector<TCompteMasque> ComptesMasquesSaisie(const std::string& Filtre, bool AvecAffectes) {
  // Only ASCII letters are raised, on both sides of the comparison, so an accented letter must be
  // typed in its own case: "crédit" finds "Crédit" but not "CRÉDIT".
  const std::string filtre = utf8::MajusculesAscii(Filtre);
  const auto retenu = [&filtre](const std::string& Code, const std::string& Libelle) {
    return filtre.empty() || utf8::MajusculesAscii(Code).find(filtre) != std::string::npos ||
           utf8::MajusculesAscii(Libelle).find(filtre) != std::string::npos;
  };
  std::vector<TCompteMasque> sans, avec;
  // The left join keeps the accounts without a mask, whose ET_LIB is then null.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT C.CPT_CODE, C.CPT_LIB, C.CPT_ECR_TYPE, E.ET_LIB FROM COMPTE C LEFT JOIN ECRITURE_TYPE E ON "
                          "E.ET_CODE = C.CPT_ECR_TYPE WHERE C.CPT_CATEG IN (\"C\", \"F\") ORDER BY C.CPT_CODE");
       !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString(), libelle = q->FieldByName("CPT_LIB").AsString();
    if (!retenu(code, libelle)) continue;
    // An account is without a mask when CPT_ECR_TYPE is empty, and with one only when the mask's
    // label was found. A code with no matching ECRITURE_TYPE row puts the account in neither list.
    if (q->FieldByName("CPT_ECR_TYPE").AsString().empty()) sans.push_back({code, libelle, std::string()});
    else if (AvecAffectes && !q->FieldByName("ET_LIB").IsNull()) avec.push_back({code, libelle, q->FieldByName("ET_LIB").AsString()});
  }
  // Both lists are already in code order from the query, so appending keeps that order within each
  // part.
  sans.insert(sans.end(), avec.begin(), avec.end());
  return sans;
}

// With an empty Masque, the accounts return to the first part of ComptesMasquesSaisie, which tests
// for an empty CPT_ECR_TYPE.
void AffecterMasqueSaisie(const std::vector<std::string>& Codes, const std::string& Masque) {
  const std::vector<std::string> requetes = RequetesColonneComptes("CPT_ECR_TYPE", Masque, Codes);
  ExecuterEnBloc(DataModuleBDDCompta().DatabaseD_COMPTA(), requetes);
  if (DossierWebConnecte(false)) ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requetes);
}

// The heading is returned even for an empty list, so the caller tests Codes before showing the
// message.
std::string MessageComptesInactifsConserves(const std::vector<std::string>& Codes) {
  std::string m = "Les comptes suivants n'ont pas été supprimés car ils sont utilisés dans des écritures : \r\n";
  for (const std::string& c : Codes) m += c + "\r\n";
  return m;
}

}  // namespace kel
