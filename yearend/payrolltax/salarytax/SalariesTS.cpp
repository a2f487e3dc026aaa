// The salary-tax rules on the employees and their monthly salaries (see SalariesTS.h).
#include "yearend/payrolltax/salarytax/SalariesTS.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTSOutils.h"

namespace kel {

using namespace ts;

namespace {

// A typed amount: blank is 0; "," or "." as the decimal separator.
bool LireMontant(const std::string& Texte, Currency& Montant) {
  std::string t = Trim(Texte);
  // Zeroed before the blank test, so a blank text returns true with an amount of 0.
  Montant = Currency();
  if (t.empty()) return true;
  // Both separators are brought to the comma before the conversion: "12.5" and "12,5" are both
  // converted from "12,5".
  std::replace(t.begin(), t.end(), '.', ',');
  return TryStrToCurr(t, Montant);
}

Currency SommeSalaires(const std::string& Sql, const TParametresTS& Parametres) {
  // The amounts are stored as text, so each row is converted and added here instead of by a SUM in
  // the statement. No row gives 0.
  Currency total;
  for (auto q = Requete(BaseTS, Sql, Parametres); !q->Eof(); q->Next()) total = total + MontantTexte(q->Fields()[0]->AsString());
  return total;
}

}  // namespace

int32_t DernierMoisDeclareTS(int32_t Annee) {
  return Entier(BaseTS, "SELECT MAX(TTD_MOIS) AS MAXMOIS FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = :AN", {{"AN", Variant(Annee)}});
}

bool MoisVerrouilleTS(int32_t Annee, int32_t Mois) {
  // One declaration locks all the months before it too: with May as the last declared month, 1 to
  // 5 are locked and 6 is open. A year without a declaration gives 0 and locks nothing.
  const int32_t dernier = DernierMoisDeclareTS(Annee);
  return dernier > 0 && dernier >= Mois;
}

// The last declared month counts from 1 and the tabs from 0, so the number itself points to the
// following month: 5 (May) opens tab 5, June. The cap keeps 12 on tab 11.
int32_t OngletInitialTS(int32_t Annee) { return std::min(DernierMoisDeclareTS(Annee), 11); }

bool MoisDeclarationTS(int32_t Rythme, int32_t Mois) {
  // Quarterly periods end in months 3, 6, 9 and 12. Any rhythm other than 0 and 1 is handled as
  // annual.
  switch (Rythme) {
    case 0: return true;
    case 1: return Mois % 3 == 0;
    default: return Mois == 12;
  }
}

std::string VerifierSalaireTS(std::string& Salaire, std::string& Frais) {
  Currency salaire, frais;
  if (!LireMontant(Salaire, salaire)) return "Le salaire saisi n'est pas correct !";
  if (!LireMontant(Frais, frais)) return "Les frais professionnels saisis ne sont pas corrects !";
  // The test on zero lets a negative salary with blank expenses through to its own rule: for -5
  // and "", 0 is above -5, yet the message must be about the salary. Equal amounts are accepted.
  if (frais > salaire && frais != Currency()) {
    Frais = "0";
    return "Les frais professionnels doivent êtres inférieurs au salaire !";
  }
  if (salaire < Currency()) {
    Salaire = "0";
    return "Les salaires ne peuvent être négatifs !";
  }
  if (frais < Currency()) {
    Frais = "0";
    return "Les frais professionnels ne peuvent être négatifs !";
  }
  return "";
}

std::string EnregistrerSalaireTS(int32_t Annee, int32_t Mois, int32_t TtsCode, std::string& Salaire) {
  // The lock is tested before the amount, so on a locked month Salaire comes back exactly as
  // typed.
  if (MoisVerrouilleTS(Annee, Mois)) return MessageMoisVerrouilleTS;
  // Left blank, the expenses count as 0, so only the rules on the salary can refuse here.
  std::string frais;
  const std::string refus = VerifierSalaireTS(Salaire, frais);
  if (!refus.empty()) return refus;
  Currency m;
  // Read a second time because the check returns only a message. The text has just been accepted,
  // so the result needs no test.
  LireMontant(Salaire, m);
  Executer(BaseTS, "UPDATE TS_TAXE_SALARIE SET TTS_HIST_SAL_SALAIRE = :SALAIRE WHERE TTS_CODE = :TTS",
           {{"SALAIRE", Variant(TexteMontantTS(m))}, {"TTS", Variant(std::to_string(TtsCode))}});
  return "";
}

std::vector<TSalarieTS> SalariesAbsentsTS(int32_t TteCode, int32_t Mois) {
  std::vector<TSalarieTS> r;
  // The subquery must leave out rows without an employee code: in SQL, NOT IN against a list
  // holding a NULL is never true, and the window would then offer nobody.
  for (auto q = Requete(BaseTS, "SELECT TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS FROM TS_SALARIE WHERE TSS_SAL_CODE NOT IN "
                                "(SELECT TSS_SAL_CODE FROM TS_TAXE_SALARIE WHERE TTE_CODE = :TTE AND TTS_HIST_SAL_MOIS = :MOIS AND "
                                "TSS_SAL_CODE IS NOT NULL) ORDER BY TSS_SAL_CODE",
                        {{"TTE", Variant(std::to_string(TteCode))}, {"MOIS", Variant(Mois)}});
       !q->Eof(); q->Next())
    r.push_back({q->FieldByName("TSS_SAL_CODE").AsString(), q->FieldByName("TSS_SAL_NOM").AsString(),
                 q->FieldByName("TSS_SAL_PRENOM").AsString(), q->FieldByName("TSS_SAL_SS").AsString()});
  return r;
}

int32_t AjouterSalariesTS(int32_t TteCode, const std::vector<std::string>& Codes, const std::vector<int32_t>& Mois) {
  // A copy, because an empty choice is filled below with the codes of all the employees.
  std::vector<std::string> codes = Codes;
  if (codes.empty())
    for (auto q = Requete(BaseTS, "SELECT TSS_SAL_CODE FROM TS_SALARIE ORDER BY TSS_SAL_CODE", {}); !q->Eof(); q->Next())
      codes.push_back(q->Fields()[0]->AsString());
  const Variant tte(std::to_string(TteCode));
  // The first free code is asked for once, then counted up per inserted row. Skipped employees use
  // up no number.
  int32_t tts = NouveauCodeTS("TS_TAXE_SALARIE", "TTS_CODE");
  int32_t ajoutes = 0;
  for (int32_t mois : Mois)
    for (const std::string& code : codes) {
      const TParametresTS cle = {{"SAL", Variant(code)}, {"MOIS", Variant(mois)}, {"TTE", tte}};
      // Existing rows keep their amounts, and running the addition again adds nothing. A code
      // given twice in Codes is also caught, since its first row is already inserted when the
      // second is counted.
      if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_TAXE_SALARIE WHERE TSS_SAL_CODE = :SAL AND TTS_HIST_SAL_MOIS = :MOIS AND TTE_CODE = :TTE",
                 cle) > 0)
        continue;
      // The same three key values serve the count and the insertion, so the row tested for is the
      // row added.
      TParametresTS p = cle;
      p.emplace_back("TTS", Variant(std::to_string(tts++)));
      Executer(BaseTS, "INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE, "
                       "TTS_HIST_SAL_FRAIS_PROF, TTS_HIST_SAL_TAXE_BRUTE) VALUES (:TTS, :SAL, :TTE, :MOIS, '0', '0', '0')",
               p);
      ++ajoutes;
    }
  return ajoutes;
}

Currency TotalMoisTS(int32_t Secteur, int32_t Annee, int32_t Mois, int32_t TteCode) {
  // The sector and the year must match as well as the establishment-year's code; a TteCode that
  // belongs to another sector or year gives 0.
  return SommeSalaires("SELECT TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE INNER JOIN TS_TAXE_ETABLISSEMENT ON TS_TAXE_ETABLISSEMENT.TTE_CODE = "
                       "TS_TAXE_SALARIE.TTE_CODE WHERE TTE_SECTEUR = :SECT AND TTE_ANNEE = :AN AND TTS_HIST_SAL_MOIS = :MOIS AND "
                       "TS_TAXE_SALARIE.TTE_CODE = :TTE",
                       {{"SECT", Variant(std::to_string(Secteur))}, {"AN", Variant(Annee)}, {"MOIS", Variant(Mois)},
                        {"TTE", Variant(std::to_string(TteCode))}});
}

Currency TotalMoisAnneeTS(int32_t Annee, int32_t Mois) {
  return SommeSalaires("SELECT TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE INNER JOIN TS_TAXE_ETABLISSEMENT ON TS_TAXE_ETABLISSEMENT.TTE_CODE = "
                       "TS_TAXE_SALARIE.TTE_CODE WHERE TTE_ANNEE = :AN AND TTS_HIST_SAL_MOIS = :MOIS",
                       {{"AN", Variant(Annee)}, {"MOIS", Variant(Mois)}});
}

void SupprimerSalaireTS(int32_t TtsCode) {
  Executer(BaseTS, "DELETE FROM TS_TAXE_SALARIE WHERE TTS_CODE = :TTS", {{"TTS", Variant(std::to_string(TtsCode))}});
}

void SupprimerSalairesMoisTS(int32_t Annee, int32_t Mois, int32_t TteCode) {
  // The year is checked through the establishment's table, so a TteCode of another year deletes
  // nothing.
  Executer(BaseTS, "DELETE FROM TS_TAXE_SALARIE WHERE TTS_HIST_SAL_MOIS = :MOIS AND TTE_CODE IN (SELECT TTE_CODE FROM TS_TAXE_ETABLISSEMENT "
                   "WHERE TTE_ANNEE = :AN AND TTE_CODE = :TTE)",
           {{"MOIS", Variant(Mois)}, {"AN", Variant(Annee)}, {"TTE", Variant(std::to_string(TteCode))}});
}

void SupprimerSalairesEtablissementTS(int32_t TteCode) {
  Executer(BaseTS, "DELETE FROM TS_TAXE_SALARIE WHERE TTE_CODE = :TTE", {{"TTE", Variant(std::to_string(TteCode))}});
}

std::string AjouterSalarieTS(const std::string& Code) {
  // Spaces go before the cut, so they don't use up the six places: " abcdefg" becomes "ABCDEF".
  const std::string code = UpperCase(Trim(Code)).substr(0, 6);
  if (code.empty()) return "";
  // The search uses the shortened code, the one that would be stored: "ABCDEFG" is refused when
  // "ABCDEF" exists.
  if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_SALARIE WHERE TSS_SAL_CODE = :CODE", {{"CODE", Variant(code)}}) > 0)
    return "Le code salarié existe déjà !";
  Executer(BaseTS, "INSERT INTO TS_SALARIE (TSS_SAL_CODE) VALUES (:CODE)", {{"CODE", Variant(code)}});
  return "";
}

void ModifierSalarieTS(const TSalarieTS& Salarie) {
  // A value the user left as stored stays whole (payroll may have given a longer name); a changed one is cut to
  // its field's letters.
  auto q = Requete(BaseTS, "SELECT TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS FROM TS_SALARIE WHERE TSS_SAL_CODE = :CODE", {{"CODE", Variant(Salarie.Code)}});
  // An unknown code changes nothing, and no employee is created.
  if (q->Eof()) return;
  // Compares the typed value with the stored one, so it needs the query still open on the
  // employee's row.
  const auto valeur = [&q](const char* Colonne, const std::string& Saisi, size_t Longueur) {
    const std::string stocke = q->FieldByName(Colonne).AsString();
    return Variant(Saisi == stocke ? stocke : DebutUtf8(Saisi, Longueur));
  };
  // The three values are worked out here, while the query can still be read.
  const TParametresTS p = {{"NOM", valeur("TSS_SAL_NOM", Salarie.Nom, 30)},
                           {"PRE", valeur("TSS_SAL_PRENOM", Salarie.Prenom, 30)},
                           {"SS", valeur("TSS_SAL_SS", Salarie.Secu, 15)},
                           {"CODE", Variant(Salarie.Code)}};
  // The reading query is released before the same table is updated; valeur can't be called after
  // this.
  q.reset();
  Executer(BaseTS, "UPDATE TS_SALARIE SET TSS_SAL_NOM = :NOM, TSS_SAL_PRENOM = :PRE, TSS_SAL_SS = :SS WHERE TSS_SAL_CODE = :CODE", p);
}

std::vector<TSalarieTS> SalariesTS() {
  std::vector<TSalarieTS> r;
  for (auto q = Requete(BaseTS, "SELECT TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS FROM TS_SALARIE ORDER BY TSS_SAL_CODE", {}); !q->Eof();
       q->Next())
    r.push_back({q->FieldByName("TSS_SAL_CODE").AsString(), q->FieldByName("TSS_SAL_NOM").AsString(),
                 q->FieldByName("TSS_SAL_PRENOM").AsString(), q->FieldByName("TSS_SAL_SS").AsString()});
  return r;
}

std::string SupprimerSalarieTS(const std::string& Code) {
  const Variant code(Code);
  // The count covers all establishments, years and months, so no salary row is left pointing to a
  // deleted employee.
  if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_TAXE_SALARIE WHERE TSS_SAL_CODE = :CODE", {{"CODE", code}}) > 0)
    return "Ce salarié est utilisé pour le calcul de la taxe sur les salaires !";
  Executer(BaseTS, "DELETE FROM TS_SALARIE WHERE TSS_SAL_CODE = :CODE", {{"CODE", code}});
  return "";
}

}  // namespace kel
