// The booklet model windows' rules (see U_ListesModeles.h).
#include "booklet/screen/U_ListesModeles.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_ModelesPlaquette.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "data/TTransactionEcriture.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace fs = std::filesystem;

namespace {
// Applies the model windows' rules directly to the databases: firm models in MODELE and
// INFOS_MODELE of DB_C_COMPTA, dossier models in DB_D_COMPTA, and the selected states in the table
// the caller passes. A model's detail is a set of "name=value" lines. ChargerDetailModeleCabinet
// sends the SELECTION lines to the selection and the others to a callback, NoterChangementModele
// gathers the edits, and SauvegarderDetailModele writes both back in one transaction. Free text
// enters SQL through Lm, which makes it a Jet literal.
std::string Lm(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
}  // namespace

// An empty list means no filter, which is what blank text and "*" both give. "B; A;;B" gives A, B:
// blanks and duplicates are dropped.
TStringList CodesTypesDossier(const std::string& Texte) {
  TStringList codes;
  const std::string t = Trim(Texte);
  if (t.empty() || t == "*") return codes;
  size_t debut = 0;
  // The bound includes t.size() because a final ";" leaves debut there: substr then gives an empty
  // code, which is skipped, and the loop ends on npos.
  while (debut <= t.size()) {
    const size_t fin = t.find(';', debut);
    const std::string code = Trim(t.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

// The criteria add up: the first one that fails excludes the model. A filter at 0 is ignored, and
// a model value of "T" (or "*" for PrCode) passes whatever is asked. Comparisons are exact, so the
// fields must come in already trimmed.
bool ModeleCabinetListe(const TModeleChoixEnch& M, const TFiltreModelesCabinet& F) {
  const TStringList types = CodesTypesDossier(F.TypesDossier);
  if (!types.empty() && M.PrCode != "*") {
    bool trouve = false;
    // One of the wanted codes found in the text of PrCode is enough.
    for (const std::string& t : types) trouve = trouve || M.PrCode.find(t) != std::string::npos;
    if (!trouve) return false;
  }
  if (F.Imposition != 0 && M.Imp != "T" && M.Imp != (F.Imposition == 1 ? "S" : "R")) return false;
  if (F.Regime == 1 && M.RegFisc != "T" && M.RegFisc != "RN") return false;
  // Regime 2 accepts two codes, RS and SS, where regime 1 accepts only RN.
  if (F.Regime == 2 && M.RegFisc != "T" && M.RegFisc != "RS" && M.RegFisc != "SS") return false;
  if (F.Integration != 0 && M.GrpType != "T" && M.GrpType != (F.Integration == 1 ? "M" : "F")) return false;
  return true;
}

// The filter runs in memory on each row rather than in the SQL, so ModeleCabinetListe stays the
// one place that holds the rule; the order is that of MOD_CODE.
std::vector<TModeleChoixEnch> ModelesCabinetFiltres(const TFiltreModelesCabinet& Filtre) {
  std::vector<TModeleChoixEnch> liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT MOD_CODE, MOD_LIB, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE FROM MODELE ORDER BY MOD_CODE");
  for (; !q->Eof(); q->Next()) {
    TModeleChoixEnch m;
    m.Code = q->FieldByName("MOD_CODE").AsInteger();
    m.Libelle = q->FieldByName("MOD_LIB").AsString();
    m.PrCode = Trim(q->FieldByName("PR_CODE").AsString());
    m.Imp = Trim(q->FieldByName("MOD_IMP").AsString());
    m.RegFisc = Trim(q->FieldByName("MOD_REG_FISC").AsString());
    m.GrpType = Trim(q->FieldByName("MOD_GRP_TYPE").AsString());
    if (ModeleCabinetListe(m, Filtre)) liste.push_back(std::move(m));
  }
  return liste;
}

// Leaves at most one default model. If model 3 is the default, toggling it leaves none; if model 5
// was, toggling 3 makes 3 the only one.
void BasculerModeleDefaut(int32_t Code) {
  bool defaut = false;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT MOD_DEFAUT FROM MODELE WHERE MOD_CODE = %d", Code));
    // An unknown code must stop here, since the last update would otherwise clear the default of
    // every model.
    if (q->Eof()) return;
    // A null flag counts as not default, so the toggle sets it.
    defaut = !q->FieldByName("MOD_DEFAUT").IsNull() && q->FieldByName("MOD_DEFAUT").AsBoolean();
  }
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE MODELE SET MOD_DEFAUT = %s WHERE MOD_CODE = %d", defaut ? "FALSE" : "TRUE", Code));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE MODELE SET MOD_DEFAUT = FALSE WHERE (MOD_CODE <> %d)", Code));
}

void RenommerModele(bool ModeleDossier, int32_t Code, const std::string& Libelle) {
  KELBdd::ExecuterSQL(ModeleDossier ? "DB_D_COMPTA" : "DB_C_COMPTA",
                      Format("UPDATE MODELE SET MOD_LIB = %s WHERE MOD_CODE = %d", Lm(Libelle), Code));
}

// Case is ignored but spaces are not: "BILAN" clashes with "Bilan", while "Bilan " does not.
bool LibelleModeleCabinetLibre(const std::string& Libelle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MOD_LIB FROM MODELE");
  for (; !q->Eof(); q->Next())
    if (UpperCase(q->FieldByName("MOD_LIB").AsString()) == UpperCase(Libelle)) return false;
  return true;
}

// The returned text says whether the label is refused, and Erreur only what kind of refusal it is:
// true for a blank label or one with a double quote, false for a label already used. An accepted
// label gives an empty text and Erreur false.
std::string RefusLibelleModeleCabinet(const std::string& Libelle, bool& Erreur) {
  Erreur = true;
  if (Trim(Libelle).empty()) return "Le modèle ne peut être créé sans libellé !";
  if (Libelle.find('"') != std::string::npos) return "L'intitulé du modèle cabinet ne peut pas contenir de guillemet.";
  Erreur = false;
  if (!LibelleModeleCabinetLibre(Libelle)) return "Ce libellé est déjà utilisé.";
  return std::string();
}

// Checks the label again itself and raises the refusal as EGestion, whichever kind it is, so
// nothing is inserted.
int32_t AjouterModeleCabinet(const std::string& Libelle) {
  bool erreur = false;
  const std::string refus = RefusLibelleModeleCabinet(Libelle, erreur);
  if (!refus.empty()) throw EGestion(refus);
  int32_t code = 1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MAX(MOD_CODE) AS DERNIER FROM MODELE");
    // MAX over an empty table gives one row holding null, hence the IsNull test, and the first
    // code is then 1. Codes 1, 2 and 7 give 8: gaps are not filled.
    if (!q->Eof() && !q->FieldByName("DERNIER").IsNull()) code = q->FieldByName("DERNIER").AsInteger() + 1;
  }
  // The criteria columns are not set here; LireCaracteristiquesModele reads empty ones as "T" or
  // "*".
  KELBdd::ExecuterSQL("DB_C_COMPTA", Format("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (%d, %s, FALSE, FALSE)",
                                            code, Lm(Libelle)));
  return code;
}

bool AfficherModelesCabinetOuverture() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT CAB_AFF_MODELE_CAB FROM CABINET_PARAMETRE WHERE CAB_CODE = " + Lm(CodeCabinetEnCours()));
  // A missing firm row, or a value other than "O", means no.
  return !q->Eof() && Trim(q->FieldByName("CAB_AFF_MODELE_CAB").AsString()) == "O";
}

void EcrireAfficherModelesCabinetOuverture(bool Oui) {
  KELBdd::ExecuterSQL("DB_C_COMPTA", std::string("UPDATE CABINET_PARAMETRE SET CAB_AFF_MODELE_CAB = ") + (Oui ? "'O'" : "'N'") +
                                         " WHERE CAB_CODE = " + Lm(CodeCabinetEnCours()));
  // The update went straight to the base, so the table, when there is one, is refreshed to show
  // the new value.
  if (TKELTable* t = DataModuleBDDCompta().TableCABINET_PARAMETRE()) KELBdd::RafraichirTables({t});
}

// Printing and the summary entry move together here: both take the opposite of the current
// TES_SELECT, whatever TES_SOMMAIRE held.
void BasculerImpressionSelection(TKELTable& S) {
  const bool imprime = !(S.FieldByName("TES_SELECT").AsBoolean());
  S.Edit();
  S.FieldByName("TES_SELECT").SetAsBoolean(imprime);
  S.FieldByName("TES_SOMMAIRE").SetAsBoolean(imprime);
  const std::string tampon = S.FieldByName("TAM_CODE").AsString();
  // These two stamps go with an unprinted state of 0 pages (see TamponDetailSelection), so
  // printing it again removes the stamp and returns the page count to automatic. Other stamps are
  // kept.
  if (imprime && (tampon == "#NA" || tampon == "#NS")) {
    S.FieldByName("TAM_CODE").SetAsString("");
    S.FieldByName("TES_NB_PAGES").SetAsInteger(-1);
  }
  S.Post();
}

void TamponDetailSelection(TKELTable& S, const std::string& Tampon) {
  S.Edit();
  S.FieldByName("TAM_CODE").SetAsString(Tampon);
  // A state with one of these stamps is not printed but stays listed in the summary. Other stamps
  // leave the page count and both flags as they were.
  if (Tampon == "#NA" || Tampon == "#NS") {
    S.FieldByName("TES_NB_PAGES").SetAsInteger(0);
    S.FieldByName("TES_SELECT").SetAsBoolean(false);
    S.FieldByName("TES_SOMMAIRE").SetAsBoolean(true);
  }
  S.Post();
}

void BasculerSommaireSelection(TKELTable& S) {
  S.Edit();
  S.FieldByName("TES_SOMMAIRE").SetAsBoolean(!S.FieldByName("TES_SOMMAIRE").AsBoolean());
  S.Post();
}

// Start page and page count get the same value, -1 for automatic or 0. With Toutes the cursor is
// left at the end of the table, otherwise it stays on the current row.
void PaginerSelection(TKELTable& S, bool Automatique, bool Toutes) {
  if (S.IsEmpty()) return;
  const int32_t valeur = Automatique ? -1 : 0;
  const auto paginer = [&] {
    S.Edit();
    S.FieldByName("TES_PAGE").SetAsInteger(valeur);
    S.FieldByName("TES_NB_PAGES").SetAsInteger(valeur);
    S.Post();
  };
  if (!Toutes) return paginer();
  for (S.First(); !S.Eof(); S.Next()) paginer();
}

namespace {

// Adds the row after all the others: orders 0, 1 and 4 give 5, and an empty selection gives 0. The
// highest order is read from TMP_ETATS_SEL in the base, not from S.
void AjouterLigneDetailSelection(TKELTable& S, const std::string& Code, const std::string& Libelle, const std::string& Fichier,
                           int32_t NbPages) {
  int32_t ordre = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", "SELECT MAX(TES_ORDRE) AS DERNIER FROM TMP_ETATS_SEL");
    if (!q->Eof() && !q->FieldByName("DERNIER").IsNull()) ordre = q->FieldByName("DERNIER").AsInteger() + 1;
  }
  S.Append();
  S.FieldByName("ETA_CODE").SetAsString(Code);
  S.FieldByName("TES_LIB").SetAsString(Libelle);
  S.FieldByName("TES_CMT").SetAsString(Fichier);
  S.FieldByName("TES_SELECT").SetAsBoolean(true);
  S.FieldByName("TES_SOMMAIRE").SetAsBoolean(true);
  S.FieldByName("TES_PAGE").SetAsInteger(-1);
  S.FieldByName("TES_NB_PAGES").SetAsInteger(NbPages);
  S.FieldByName("TES_ORDRE").SetAsInteger(ordre);
  S.FieldByName("ETA_EDI").SetAsBoolean(false);
  S.Post();
}

}  // namespace

// A divider has no file and counts 0 pages, unlike a document, whose count is automatic (-1).
void AjouterIntercalaireSelection(TKELTable& S) { AjouterLigneDetailSelection(S, "#INTERCAL", "Annexes", "", 0); }

void AjouterDocumentSelection(TKELTable& S, const std::string& Libelle, const std::string& Fichier) {
  AjouterLigneDetailSelection(S, "#DIVERS", Libelle, Fichier, -1);
}

std::string LibelleEditionInterne(const std::string& Libelle) {
  const size_t p = Libelle.find('\\');
  // Only the first backslash cuts: "A\B\C" gives "B\C".
  return p == std::string::npos ? Libelle : Libelle.substr(p + 1);
}

// A document directly in one of the two known folders is kept by its file name alone, others by
// their full path. Folders are compared normalised and in lower case; a subfolder does not match.
std::string FichierDocumentSelection(const std::string& Chemin) {
  const fs::path p(Chemin);
  const std::string dossier = LowerCase(p.parent_path().lexically_normal().string());
  for (const std::string& r : {ParametrageCommun().RepEtat, DataModuleBDDPlaq().RepertoirePlaquettePerso()})
    if (!r.empty() && LowerCase(fs::path(r).lexically_normal().string()) == dossier) return p.filename().string();
  return Chemin;
}

std::string TexteFichierSelection(const std::string& Fichier) {
  return !Fichier.empty() && Fichier[0] == '*' ? "*** Etat interne ***" : Fichier;
}

std::string TextePaginationSelection(int32_t Valeur) { return Valeur == -1 ? "Auto." : std::to_string(Valeur); }

// Reads back what TextePaginationSelection shows, with or without the final dot and in any case.
// Typing -1 also means automatic. On a refusal Valeur is left untouched.
bool LirePaginationSelection(const std::string& Texte, int32_t& Valeur) {
  const std::string t = Trim(Texte);
  if (UpperCase(t) == "AUTO." || UpperCase(t) == "AUTO") {
    Valeur = -1;
    return true;
  }
  int64_t n = 0;
  // The range is checked on 64 bits, before the cast could cut the number.
  if (!TryStrToInt64(t, n) || n < -1 || n > 99999) return false;
  Valeur = static_cast<int32_t>(n);
  return true;
}

// Keeps at most one line per name. After "CheckBoxStyle=TRUE", noting FALSE replaces the line, and
// noting TRUE again takes it out of the list.
void NoterChangementModele(TStringList& Changements, const std::string& Nom, const std::string& Valeur) {
  const std::string ligne = Nom + "=" + Valeur;
  for (auto it = Changements.begin(); it != Changements.end(); ++it) {
    if (it->substr(0, it->find('=')) != Nom) continue;
    // The erase invalidates the iterator, so the function has to return right after it.
    if (*it == ligne) Changements.erase(it);
    else *it = ligne;
    return;
  }
  Changements.push_back(ligne);
}

}  // namespace kel

// ---- A firm model in the selection detail --------------------------------------------------------------------

namespace kel {

namespace {
// A column absent from the query, a null and a blank value all give Defaut.
std::string Colonne(TKELQuery& Q, const char* Nom, const std::string& Defaut) {
  TField* f = Q.FindField(Nom);
  const std::string v = f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
  return v.empty() ? Defaut : v;
}
// A line without "=" is its own name, since substr then takes the whole text.
std::string NomLigne(const std::string& Ligne) { return Ligne.substr(0, Ligne.find('=')); }
}  // namespace

// The defaults "T" and "*" are the values that ModeleCabinetListe lets through every filter, so a
// model with nothing filled in reads as open to all dossiers.
TCaracteristiquesModele LireCaracteristiquesModele(int32_t Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", Format("SELECT MOD_LIB, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_NAF, PR_CODE FROM MODELE "
                            "WHERE MOD_CODE = %d",
                            Code));
  if (q->Eof()) throw EGestion("Modele introuvable !");
  TCaracteristiquesModele c;
  c.Libelle = Colonne(*q, "MOD_LIB", "");
  c.Imp = Colonne(*q, "MOD_IMP", "T");
  c.RegFisc = Colonne(*q, "MOD_REG_FISC", "T");
  c.GrpType = Colonne(*q, "MOD_GRP_TYPE", "T");
  c.Oga = Colonne(*q, "MOD_OGA", "T");
  // The activity codes are a memo: laid out as one (a trailing NUL dropped) before the trim.
  {
    TField* f = q->FindField("MOD_NAF");
    const std::string naf = f == nullptr || f->IsNull() ? std::string() : Trim(KELMemo::Formater(f->AsString()));
    c.Naf = naf.empty() ? std::string("*") : naf;
  }
  c.PrCode = Colonne(*q, "PR_CODE", "*");
  return c;
}

void ChargerDetailModeleCabinet(int32_t Code, TSelectionEtats& Selection, TBibliothequeEnchainements& Bibliotheque,
                                const std::function<void(const std::string&, const std::string&)>& Appliquer) {
  // All lines are read and the query released before the selection is emptied and the callback
  // runs, so neither works while the query is open.
  std::vector<std::string> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d ORDER BY IM_CODE", Code));
    for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("IM_INFO").AsString());
  }
  Selection.Vider();
  for (const std::string& ligne : lignes) {
    std::string nom, valeur;
    if (!LireLigneModele(ligne, nom, valeur)) continue;
    if (nom != "SELECTION") {
      Appliquer(nom, valeur);
      continue;
    }
    TLigneSelectionModele l;
    try {
      l = LireSelectionModele(valeur);
    } catch (const EGestion&) {
      // A selection line that cannot be read is skipped and the rest of the model still loads;
      // exceptions other than EGestion go up to the caller.
      continue;
    }
    // A state no booklet base knows any more is left out.
    if (Bibliotheque.ChercherEtat(l.EtaCode)) Selection.AjouterLigne(l);
  }
  Selection.Table().First();
  // Rows were added one by one, so the selection is read again once they are all in.
  Selection.RelireSelection();
}

void SauvegarderDetailModele(int32_t Code, const TCaracteristiquesModele& C, TStringList& Changements) {
  TKELDataBase& base = KELBdd::ObtenirBase("DB_C_COMPTA");
  const std::vector<TLigneSelectionModele> selection = LignesTableEtatsSel();
  TTransactionEcriture transaction(base);
  KELBdd::ExecuterSQL(base, Format("UPDATE MODELE SET MOD_IMP = %s, MOD_REG_FISC = %s, MOD_GRP_TYPE = %s, MOD_OGA = %s, "
                                   "MOD_NAF = %s, PR_CODE = %s WHERE MOD_CODE = %d",
                                   Lm(C.Imp), Lm(C.RegFisc), Lm(C.GrpType), Lm(C.Oga), Lm(C.Naf), Lm(C.PrCode), Code));
  // Has to come before the read below, so that the changes are matched only against the lines that
  // remain.
  SupprimerLignesModele(base, Code, true);
  std::vector<std::pair<int32_t, std::string>> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        base, Format("SELECT IM_CODE, IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d ORDER BY IM_CODE", Code));
    for (; !q->Eof(); q->Next()) lignes.emplace_back(q->FieldByName("IM_CODE").AsInteger(), q->FieldByName("IM_INFO").AsString());
  }
  // Works on the copy in memory, as the updates modify the very table the query was reading.
  for (const auto& [im, info] : lignes) {
    // The last change of that name replaces the line.
    for (auto it = Changements.rbegin(); it != Changements.rend(); ++it) {
      if (NomLigne(*it) != NomLigne(info)) continue;
      KELBdd::ExecuterSQL(base, Format("UPDATE INFOS_MODELE SET IM_INFO = %s WHERE (MOD_CODE = %d) AND (IM_CODE = %d)",
                                       Lm(*it), Code, im));
      // next(it).base() is the forward iterator to the element it designates. Removing the change
      // keeps it from being inserted again below, and the break is required because the erase
      // invalidates the iterator.
      Changements.erase(std::next(it).base());
      break;
    }
  }
  // The changes still here matched no stored line, so they become new ones; the selection follows,
  // in its own order.
  for (const std::string& l : Changements) AjouterLigneModele(base, Code, l);
  for (const TLigneSelectionModele& l : selection) AjouterLigneModele(base, Code, LigneSelectionModele(l));
  transaction.Valider();
  // A line left here would be cancelled by NoterChangementModele if the same value were noted
  // again.
  Changements.clear();
}

// The style and summary names come without their extension, which is added here; an empty name
// writes no line. All the lines go in under one transaction, committed at the end.
void LignesNouveauModeleCabinet(int32_t Code, const std::string& PremierStyle, const std::string& PremierSommaire) {
  TKELDataBase& base = KELBdd::ObtenirBase("DB_C_COMPTA");
  TTransactionEcriture transaction(base);
  if (!PremierStyle.empty()) AjouterLigneModele(base, Code, "ComboBoxStyle=" + PremierStyle + ".VRE");
  if (!PremierSommaire.empty()) {
    // Both summary settings start on the same layout.
    AjouterLigneModele(base, Code, "ComboBoxSommaire2=" + PremierSommaire + ".VRE");
    AjouterLigneModele(base, Code, "ComboBoxSommaire=" + PremierSommaire + ".VRE");
  }
  // Same "name=value" form as the lines ChargerDetailModeleCabinet reads back.
  for (const char* l : {"RadioGroupLangue=0", "RadioGroupCts=0", "CheckBoxStyle=FALSE", "CheckBoxSommaire=FALSE",
                        "CheckBoxSommaire2=FALSE", "CheckBoxRSCabinet=TRUE"})
    AjouterLigneModele(base, Code, l);
  transaction.Valider();
}

}  // namespace kel
