/*
 * Reads and writes settings of the assistants: a setting account with its default, the list of
 * assistants always shown, and the years of the non-moved accounts filter. TCompteParamORI is set
 * up first, for instance by ReglageCompteNPC, then Charger fills it and notes the account as read,
 * and Enregistrer writes only if the account differs from that note. PlanAssociation widens the
 * label and the loading for some charts of accounts. The other two settings are simple pairs,
 * where the writing function replaces what the reading one returns.
 */
#include "yearend/framework/ReglagesORI.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ORIUtilise.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const KELValSQL& JetReglages() { return KELValSQLJet::Instance(); }

bool Commence(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

}  // namespace

// Only describes where the setting lives; nothing is read until Charger. OriNPC is fixed here, so
// a setting built before DossierSousNPC changes keeps the former state.
TCompteParamORI ReglageCompteNPC(const std::string& Table, const std::string& Colonne, const std::string& ChampNPC) {
  TCompteParamORI r;
  r.Table = Table;
  r.Colonne = Colonne;
  r.ChampNPC = ChampNPC;
  r.UtiliserNPC = true;
  r.OriNPC = DossierSousNPC();
  return r;
}

bool PlanAssociation() {
  const std::string plan = Trim(PlanReferenceDossier());
  return plan == "ASS" || plan == "AES" || plan == "CE";
}

// ---- One setting account ---------------------------------------------------------------------------------------

void TCompteParamORI::Charger() {
  // The filter applies only with both UtiliserNPC and a field name. Enregistrer builds the same
  // one, so the value is written back where it was read.
  const TFiltreCabinet filtre{ChampNPC, OriNPC, UtiliserNPC && !ChampNPC.empty()};
  Defaut = Trim(LireValeurCabinetTexte(Table, Colonne, nullptr, filtre));
  // Compte is tested as it stood before this call, so an object whose Compte is still empty skips
  // this step. It has to precede the read below, which then picks up the replaced value: an
  // account starting with 19 comes back as 139.
  if (!PlanAssociation() && Table == "SUB_PARAM_COMPTE" && !Compte.empty()) {
    // The association root left by an earlier chart gives way to the company one.
    if (Colonne == "SPC_SUB_INSCRITE" && Commence(Compte, "19"))
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE SUB_PARAM_COMPTE SET SPC_SUB_INSCRITE = " + JetReglages().Texte("139"));
    else if (Colonne == "SPC_QUOTE_PART" && Commence(Compte, "789"))
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE SUB_PARAM_COMPTE SET SPC_QUOTE_PART = " + JetReglages().Texte(""));
  }
  Compte = Trim(LireValeurDossierCompte(Table, Colonne, nullptr, filtre));
  CptAvantModif = Compte;
}

// A display text only: with 139 as default under an association chart, SPC_SUB_INSCRITE shows "139
// ou 19". RequeteChoix builds its condition from Defaut, not from this.
std::string TCompteParamORI::LibelleDefaut() const {
  if (!PlanAssociation()) return Defaut;
  if (Colonne == "SPC_QUOTE_PART") return Defaut + " ou 789";
  if (Colonne == "SPC_SUB_INSCRITE") return Defaut + " ou 19";
  return Defaut;
}

bool TCompteParamORI::Enregistrer() {
  const std::string compte = Trim(Compte);
  // Spaces around the account do not count as a change, but clearing it does, and the empty
  // account is then written. After a write the note is brought up to date, so a second call
  // returns false.
  if (compte == CptAvantModif) return false;
  EcrireValeurDossierCompte(Table, Colonne, compte, TFiltreCabinet{ChampNPC, OriNPC, UtiliserNPC && !ChampNPC.empty()});
  CptAvantModif = compte;
  return true;
}

std::string TCompteParamORI::RequeteChoix() const {
  // The default acts as a root, so 139 offers every account starting with it. An empty default
  // leaves only the wildcard, which offers the whole chart.
  std::string condition = "(CPT_CODE LIKE " + JetReglages().Texte(Defaut + "*") + ")";
  const std::string plan = Trim(PlanReferenceDossier());
  // Under "CE" the association root is added for SUB_PARAM_COMPTE alone, whereas "ASS" and "AES"
  // add it for every table. The root is 789 for SPC_QUOTE_PART and 19 for any other column.
  if (plan == "ASS" || plan == "AES" || (plan == "CE" && Table == "SUB_PARAM_COMPTE"))
    condition += " OR (CPT_CODE LIKE " + JetReglages().Texte(Colonne == "SPC_QUOTE_PART" ? "789*" : "19*") + ")";
  return "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " + condition + " ORDER BY CPT_CODE";
}

// ---- The assistants always shown -------------------------------------------------------------------------------

std::vector<TORIAffiche> LireORITjrsAffiche() {
  std::vector<std::string> listes;
  {
    const std::string memo = KELMemo::Formater(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ORI_AFF").AsString());
    size_t debut = 0;
    while (debut <= memo.size()) {
      const size_t fin = memo.find(';', debut);
      const std::string code = Trim(memo.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      if (!code.empty()) listes.push_back(code);
      if (fin == std::string::npos) break;
      debut = fin + 1;
    }
  }
  std::vector<TORIAffiche> r;
  for (const TOriUtilise& o : TableOriUtilises()) {
    if (o.Code == coAvanceEtAcompte) continue;
    const TEnregORI* enreg = nullptr;
    for (const TEnregORI& e : TableORI())
      if (e.Code == o.Code) enreg = &e;
    // An assistant in use but without an entry in TableORI, or with no cycle, cannot be offered
    // and is left out.
    if (enreg == nullptr || enreg->Cycles.empty()) continue;
    TORIAffiche a;
    a.CodeTexte = o.CodeTexte;
    a.Libelle = enreg->Lib;
    if (o.Code == coCompteReciproque || o.Code == coAbonnementRepartition || enreg->Cycles == " Tous") {
      a.Cycles = " Tous";
    } else {
      // Each character is one cycle, so "ABC" is shown as "A/B/C".
      for (char c : enreg->Cycles) {
        if (!a.Cycles.empty()) a.Cycles += "/";
        a.Cycles += c;
      }
    }
    for (const std::string& c : listes)
      if (c == a.CodeTexte) a.Coche = true;
    r.push_back(std::move(a));
  }
  return r;
}

void EcrireORITjrsAffiche(const std::vector<TORIAffiche>& Liste) {
  // The field is rewritten whole from the ticked items, so the full list must be passed: a code
  // missing from Liste is no longer always shown. The ";" after the last code does no harm, as the
  // reader ignores blank pieces.
  std::string valeur;
  for (const TORIAffiche& a : Liste)
    if (a.Coche) valeur += a.CodeTexte + ";";
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_ORI_AFF").SetAsString(KELMemo::Formater(valeur));
  p.Post();
}

// ---- The non-moved accounts filter -----------------------------------------------------------------------------

namespace {

// Stored as "Vrai" / "Faux" in a text column, or as a Boolean where the column is one.
bool LireCoche(const TField& F, bool Defaut) {
  if (F.IsNull()) return Defaut;
  if (F.DataType() == ftString || F.DataType() == ftWideString || F.DataType() == ftMemo) {
    const std::string v = UpperCase(Trim(F.AsString()));
    // A blank text counts as never set and gives the default, like a null. Any other text outside
    // the four accepted words is read as false.
    if (v.empty()) return Defaut;
    return v == "VRAI" || v == "TRUE" || v == "1" || v == "O";
  }
  return F.AsBoolean();
}

void EcrireCoche(TField& F, bool Valeur) {
  if (F.DataType() == ftString || F.DataType() == ftWideString || F.DataType() == ftMemo)
    F.SetAsString(Valeur ? "Vrai" : "Faux");
  else
    F.SetAsBoolean(Valeur);
}

std::unique_ptr<TKELTable> TableAvancement() {
  auto t = std::make_unique<TKELTable>();
  t->SetDatabaseName("DB_D_COMPTA");
  t->SetTableName("AVANCEMENT");
  t->Open();
  return t;
}

}  // namespace

void TFiltreCompteNonMouv::Lire() {
  std::unique_ptr<TKELTable> t = TableAvancement();
  // With no record yet, the three years are all on, the same default LireCoche applies to an unset
  // column.
  if (t->IsEmpty()) {
    N = NM1 = NM2 = true;
    return;
  }
  t->First();
  N = LireCoche(t->FieldByName("AVA_CPT_NON_MOUV_N"), true);
  NM1 = LireCoche(t->FieldByName("AVA_CPT_NON_MOUV_NM1"), true);
  NM2 = LireCoche(t->FieldByName("AVA_CPT_NON_MOUV_NM2"), true);
}

void TFiltreCompteNonMouv::Ecrire() const {
  // Checked before the table is opened, so a refused choice leaves the stored one as it was.
  if (!N && !NM1 && !NM2) throw EGestion("Une année au moins doit être renseignée !");
  std::unique_ptr<TKELTable> t = TableAvancement();
  // Lire looks only at the first record, so an existing one is edited in place and a record is
  // added only to an empty table. Both ways end in the same Post.
  if (t->IsEmpty()) {
    KELBdd::AjouterEnreg(*t);
  } else {
    t->First();
    t->Edit();
  }
  EcrireCoche(t->FieldByName("AVA_CPT_NON_MOUV_N"), N);
  EcrireCoche(t->FieldByName("AVA_CPT_NON_MOUV_NM1"), NM1);
  EcrireCoche(t->FieldByName("AVA_CPT_NON_MOUV_NM2"), NM2);
  t->Post();
}

}  // namespace kel
