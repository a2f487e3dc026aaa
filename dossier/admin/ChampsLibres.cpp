/*
 * Manages the settings of the two free fields of accounting entry lines, together with the account
 * flags and line values that depend on them. Lire turns the PS_CHAMP_LIBRE columns into
 * structures, ValeursExistantes finds what the entry lines already use, and AppliquerVerrous
 * forces the matching options before DonneeManquante checks the entry and Enregistrer writes it.
 * For single accounts, Changement separates harmless ticks from removals, and Appliquer writes
 * both after confirmation. Field 2 depends on field 1: deleting the first also deletes the second.
 * Direct updates bypass the open COMPTE table, which is therefore refreshed after them.
 */
#include "dossier/admin/ChampsLibres.h"

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// ColonneChamp(2, "NOM") gives "PS_CHAMP_LIBRE2_NOM". Columns are numbered from 1 while the arrays
// start at 0, hence the n - 1 in the loops.
std::string ColonneChamp(int n, const char* Suffixe) { return Format("PS_CHAMP_LIBRE%d_%s", n, Suffixe); }

// The in-use flag is an "O"/"N" text on the delivered bases (a Boolean on others): read and written as each
// base keeps it, which the entry forms and the transfers read back.
bool BooleenChampLibre(const TMemTable& T, const std::string& Champ) {
  // A missing column and a NULL both read as "not in use". In a text column only "O", with or
  // without spaces around it, means in use.
  const TField* f = T.FindField(Champ);
  if (!f || f->IsNull()) return false;
  return f->DataType() == ftBoolean ? f->AsBoolean() : Trim(f->AsString()) == "O";
}
void EcrireGestion(TKELTable& T, int n, bool Valeur) {
  TField& f = T.FieldByName(ColonneChamp(n, "GESTION"));
  if (f.DataType() == ftBoolean)
    f.SetAsBoolean(Valeur);
  else
    f.SetAsString(Valeur ? "O" : "N");
}
std::string TexteChampLibre(const TMemTable& T, const std::string& Champ) {
  const TField* f = T.FindField(Champ);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

void ExecuterCompta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }

// The flags are changed by SQL behind the dataset's back, so an open accounts table would go on
// showing the old ones. A table that does not exist or is closed needs nothing.
void RafraichirComptes() {
  if (TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE(); comptes && comptes->Active()) KELBdd::RafraichirTables({comptes});
}

// The row must already be in edit or insert mode; Enregistrer and Supprimer both call EditerLigne
// first.
void ViderChamp(TKELTable& T, int n) {
  EcrireGestion(T, n, false);
  for (const char* s : {"NOM", "NATURE", "TYPE_CPT", "NAT_JNX"}) T.FieldByName(ColonneChamp(n, s)).SetAsString("");
  T.FieldByName(ColonneChamp(n, "NB_DEC")).SetAsInteger(0);
}

// An empty settings table gets its row by Append, since there is none to edit; this lets a first
// save create it.
void EditerLigne(TKELTable& T) {
  if (T.State() == dsEdit || T.State() == dsInsert) return;
  if (T.IsEmpty())
    T.Append();
  else
    T.Edit();
}

}  // namespace

TParamChampsLibres TRegleChampsLibres::Lire(const TMemTable& P) {
  TParamChampsLibres champs;
  // A closed or empty table gives the default settings. The cast is there only to call IsEmpty
  // through the const reference.
  if (!P.Active() || const_cast<TMemTable&>(P).IsEmpty()) return champs;
  for (int n = 1; n <= 2; ++n) {
    TParamChampLibre& c = champs[n - 1];
    if (!BooleenChampLibre(P, ColonneChamp(n, "GESTION"))) continue;
    c.Gestion = true;
    c.Nom = TexteChampLibre(P, ColonneChamp(n, "NOM"));
    // Any text other than "T" reads as "M", the same rule Enregistrer applies when writing, so a
    // field in use always comes back with a nature.
    c.Nature = TexteChampLibre(P, ColonneChamp(n, "NATURE")) == "T" ? "T" : "M";
    const TField* dec = P.FindField(ColonneChamp(n, "NB_DEC"));
    const int32_t d = dec && !dec->IsNull() ? dec->AsInteger() : 0;
    // Only 0, 2 and 4 decimals come out: a stored 1 or 3 becomes 4, and NULL counts as 0.
    c.NbDec = d == 0 ? 0 : d == 2 ? 2 : 4;
    // Each letter is looked for separately, so their order does not matter: "CB" ticks Charges and
    // Bilan and leaves Produits unticked. TypeComptes does the reverse.
    const std::string classes = TexteChampLibre(P, ColonneChamp(n, "TYPE_CPT"));
    c.Charges = classes.find('C') != std::string::npos;
    c.Produits = classes.find('P') != std::string::npos;
    c.Bilan = classes.find('B') != std::string::npos;
    const std::string jnx = TexteChampLibre(P, ColonneChamp(n, "NAT_JNX"));
    // "T" is every journal: both kinds ticked too, or the display rule ("Tous" only with both kinds) would
    // narrow a field of all journals to none at the first close.
    c.Tous = jnx.find('T') != std::string::npos;
    c.Achat = c.Tous || jnx.find('A') != std::string::npos;
    c.Vente = c.Tous || jnx.find('V') != std::string::npos;
  }
  return champs;
}

TValeursChampsLibres TRegleChampsLibres::ValeursExistantes() {
  TValeursChampsLibres v;
  // Current and archived lines are both searched and their findings add up in the same structure:
  // flags are only ever set to true, so a value found in either table is enough.
  for (const bool histo : {false, true})
    for (int n = 1; n <= 2; ++n) {
      TValeursChampLibre& c = v[n - 1];
      // Grouping by the first character of the account returns one row per kind of account instead
      // of one per entry line.
      auto q = KELBdd::CreerRequete(
          "DB_D_COMPTA", Format("SELECT COUNT(*) AS NB, LEFT(CPT_CODE,1) AS CPTTYPE  FROM %s WHERE %sLE_%s <> \"\" GROUP BY LEFT(CPT_CODE,1)",
                                histo ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE", histo ? "H" : "",
                                Format("CHAMP_LIBRE%d", n)));
      for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName("NB").AsInteger() <= 0) continue;
        c.Ecritures = true;
        const std::string t = q->FieldByName("CPTTYPE").AsString();
        const char k = t.empty() ? '\0' : t[0];
        // An account such as 411000 counts as Bilan, as do codes starting with C or F. A line on
        // any other kind of account, 8 for example, still sets Ecritures but no class.
        if (k == '7') c.Produit = true;
        else if (k == '6') c.Charge = true;
        else if ((k >= '1' && k <= '5') || k == 'C' || k == 'F') c.Bilan = true;
      }
      // The journal is two joins away, through the entry that owns the line. The text keeps a %d
      // that the Format call below replaces with the field number.
      const std::string jointure =
          histo ? "FROM ((HISTO_LIGNE_ECRITURE HLE INNER JOIN HISTO_ECRITURE HE ON HLE.HE_CODE = HE.HE_CODE) INNER JOIN JOURNAL JNL ON "
                  "HE.JNL_CODE = JNL.JNL_CODE) WHERE HLE_CHAMP_LIBRE%d <> \"\" GROUP BY JNL_NATURE"
                : "FROM ((LIGNE_ECRITURE LE INNER JOIN ECRITURE ECR ON LE.ECR_CODE = ECR.ECR_CODE) INNER JOIN JOURNAL JNL ON "
                  "ECR.JNL_CODE = JNL.JNL_CODE) WHERE LE_CHAMP_LIBRE%d <> \"\" GROUP BY JNL_NATURE";
      auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB, JNL_NATURE " + Format(jointure.c_str(), n));
      for (j->First(); !j->Eof(); j->Next()) {
        if (j->FieldByName("NB").AsInteger() < 1) continue;
        const int32_t nature = j->FieldByName("JNL_NATURE").AsInteger();
        // Any nature other than 1 or 2 has no box of its own, so only "all journals" can cover it;
        // AppliquerVerrous then ticks all three boxes.
        if (nature == 1) c.JournalAchat = true;
        else if (nature == 2) c.JournalVente = true;
        else c.JournalTous = true;
      }
    }
  return v;
}

// DepuisTous tells that the "Tous" box is the one just changed. Ticking it ticks both kinds;
// unticking Achat afterwards clears Tous. Unticking Tous while both kinds stay ticked sets it
// again, because the last line derives it from them.
void TRegleChampsLibres::AjusterJournaux(TParamChampLibre& C, bool DepuisTous) {
  if (DepuisTous && C.Tous) C.Achat = C.Vente = true;
  C.Tous = C.Achat && C.Vente;
}

// Gestion is left as it is. The nature is emptied rather than defaulted, so DonneeManquante will
// ask for it, while the journals start with all of them ticked.
void TRegleChampsLibres::Reinitialiser(TParamChampLibre& C) {
  C.Nom.clear();
  C.Nature.clear();
  C.NbDec = 0;
  C.Charges = C.Produits = C.Bilan = false;
  C.Tous = C.Achat = C.Vente = true;
}

// Locks only add ticks, so options already chosen remain. If field 1 has a value on account
// 607000, Ecritures and Charge are set, and the field is forced into use with Charges ticked.
void TRegleChampsLibres::AppliquerVerrous(TParamChampsLibres& Champs, const TValeursChampsLibres& V) {
  for (size_t i = 0; i < 2; ++i) {
    TParamChampLibre& c = Champs[i];
    const TValeursChampLibre& v = V[i];
    if (v.Ecritures) c.Gestion = true;
    if (v.Charge) c.Charges = true;
    if (v.Produit) c.Produits = true;
    if (v.Bilan) c.Bilan = true;
    if (v.JournalTous) c.Tous = c.Achat = c.Vente = true;
    if (v.JournalAchat) c.Achat = true;
    if (v.JournalVente) c.Vente = true;
  }
}

std::string TRegleChampsLibres::DonneeManquante(const TParamChampsLibres& Champs) {
  // With field 1 off nothing is reported, whatever field 2 holds; field 2 is checked only when
  // both are in use. The result names the first gap found and is empty when the entry is complete.
  if (!Champs[0].Gestion) return {};
  for (int n = 1; n <= 2; ++n) {
    const TParamChampLibre& c = Champs[n - 1];
    if (n == 2 && !c.Gestion) break;
    // The program's own wording: "Champ" for the name of both, "Champs" for the other items of field 1.
    const char* champs = n == 1 ? "Champs" : "Champ";
    if (c.Nom.empty()) return Format("\"Nom\" (Champ libre %d)", n);
    if (c.Nature.empty()) return Format("\"Nature\" (%s libre %d)", champs, n);
    if (!c.Charges && !c.Produits && !c.Bilan) return Format("\"Comptes concernés\" (Champs libre %d)", n);
    if (!c.Tous && !c.Achat && !c.Vente) return Format("\"Journaux concernés\" (Champs libre %d)", n);
  }
  return {};
}

// Letters come out in the fixed order C, P, B: Charges with Bilan gives "CB", and no class gives
// an empty text.
std::string TRegleChampsLibres::TypeComptes(const TParamChampLibre& C) {
  return std::string(C.Charges ? "C" : "") + (C.Produits ? "P" : "") + (C.Bilan ? "B" : "");
}

std::string TRegleChampsLibres::NatureJournaux(const TParamChampLibre& C) {
  // "T" takes precedence over the single kinds, so a field for all journals is never stored as
  // "AV".
  if (C.Tous) return "T";
  return std::string(C.Achat ? "A" : "") + (C.Vente ? "V" : "");
}

void TRegleChampsLibres::Enregistrer(TKELTable& P, const TParamChampsLibres& Champs) {
  EditerLigne(P);
  for (int n = 1; n <= 2; ++n) {
    const TParamChampLibre& c = Champs[n - 1];
    if (c.Gestion) {
      EcrireGestion(P, n, true);
      P.FieldByName(ColonneChamp(n, "NOM")).SetAsString(c.Nom);
      P.FieldByName(ColonneChamp(n, "NATURE")).SetAsString(c.Nature == "T" ? "T" : "M");
      P.FieldByName(ColonneChamp(n, "NB_DEC")).SetAsInteger(c.NbDec);
      P.FieldByName(ColonneChamp(n, "TYPE_CPT")).SetAsString(TypeComptes(c));
      P.FieldByName(ColonneChamp(n, "NAT_JNX")).SetAsString(NatureJournaux(c));
    } else {
      // Switching a field off also removes its flag from every account, so that none refers to a
      // field no longer in use.
      ViderChamp(P, n);
      ExecuterCompta(Format("UPDATE COMPTE SET CPT_CH_LIBRE%d = False WHERE (CPT_CH_LIBRE%d = True)", n, n));
    }
  }
  P.Post();
  // The accounts of the classes no longer concerned lose the field's flag (customers and suppliers keep it).
  TAttente attente("AttenteVerifParamCompte");
  attente.SetTitre("Patientez");
  attente.SetTexte("Vérification des comptes paramétrés en cours...");
  attente.SurTraitement = [&Champs](TAttente*) {
    for (int n = 1; n <= 2; ++n) {
      const TParamChampLibre& c = Champs[n - 1];
      std::vector<std::string> morceaux;
      // Each unticked class adds its accounts to the clean-up. With only Charges ticked, accounts
      // starting with 7 and with 1 to 5 lose the flag.
      if (!c.Charges) morceaux.push_back("(CPT_CODE LIKE \"6*\") ");
      if (!c.Produits) morceaux.push_back("(CPT_CODE LIKE \"7*\") ");
      if (!c.Bilan)
        morceaux.push_back("(CPT_CODE LIKE \"1*\") OR (CPT_CODE LIKE \"2*\") OR (CPT_CODE LIKE \"3*\") OR (CPT_CODE LIKE \"4*\") OR "
                           "(CPT_CODE LIKE \"5*\") ");
      // With all three classes ticked there is nothing to withdraw, and an empty condition would
      // leave "AND ()", which is not valid SQL.
      if (morceaux.empty()) continue;
      std::string condition;
      for (size_t i = 0; i < morceaux.size(); ++i) condition += (i ? "OR " : "") + morceaux[i];
      // The parentheses around the condition are needed because AND binds tighter than OR; without
      // them the flag test would apply to the first alternative only.
      ExecuterCompta(Format("UPDATE COMPTE SET CPT_CH_LIBRE%d = False WHERE (CPT_CH_LIBRE%d = True) AND (%s)", n, n, condition));
    }
    RafraichirComptes();
  };
  attente.Executer();
}

void TRegleChampsLibres::Supprimer(TKELTable& P, bool Tous) {
  EditerLigne(P);
  if (Tous) ViderChamp(P, 1);
  // Field 2 is cleared in both cases: alone when Tous is false, along with field 1 otherwise.
  ViderChamp(P, 2);
  P.Post();
  // One transaction covers the values on current lines, those on archived lines and the account
  // flags, which take effect together at Valider.
  TTransactionEcriture bloc(KELBdd::ObtenirBase("DB_D_COMPTA"));
  if (Tous) {
    ExecuterCompta("UPDATE LIGNE_ECRITURE SET LE_CHAMP_LIBRE1 = \"\", LE_CHAMP_LIBRE2 = \"\" WHERE (LE_CHAMP_LIBRE1 <> \"\") OR (LE_CHAMP_LIBRE2 <> \"\")");
    ExecuterCompta("UPDATE HISTO_LIGNE_ECRITURE SET HLE_CHAMP_LIBRE1 = \"\", HLE_CHAMP_LIBRE2 = \"\" WHERE (HLE_CHAMP_LIBRE1 <> \"\") OR (HLE_CHAMP_LIBRE2 <> \"\")");
    ExecuterCompta("UPDATE COMPTE SET CPT_CH_LIBRE1 = False, CPT_CH_LIBRE2 = False WHERE (CPT_CH_LIBRE1 = True) OR (CPT_CH_LIBRE2 = True)");
  } else {
    ExecuterCompta("UPDATE LIGNE_ECRITURE SET LE_CHAMP_LIBRE2 = \"\" WHERE (LE_CHAMP_LIBRE2 <> \"\")");
    ExecuterCompta("UPDATE HISTO_LIGNE_ECRITURE SET HLE_CHAMP_LIBRE2 = \"\" WHERE (HLE_CHAMP_LIBRE2 <> \"\")");
    ExecuterCompta("UPDATE COMPTE SET CPT_CH_LIBRE2 = False WHERE CPT_CH_LIBRE2 = True");
  }
  bloc.Valider();
  RafraichirComptes();
}

// Each letter adds one alternative: "CP" gives WHERE CPT_CODE LIKE "6*" OR CPT_CODE LIKE "7*". A
// list with none of the three letters adds no WHERE, so all accounts are returned.
std::string TRegleChampsLibres::RequeteComptes(const std::string& ListeCompte) {
  std::vector<std::string> conditions;
  if (ListeCompte.find('C') != std::string::npos) conditions.push_back("CPT_CODE LIKE \"6*\"");
  if (ListeCompte.find('P') != std::string::npos) conditions.push_back("CPT_CODE LIKE \"7*\"");
  if (ListeCompte.find('B') != std::string::npos)
    conditions.push_back("CPT_CODE LIKE \"1*\" OR CPT_CODE LIKE \"2*\" OR CPT_CODE LIKE \"3*\" OR CPT_CODE LIKE \"4*\" OR CPT_CODE LIKE \"5*\"");
  std::string sql = "SELECT CPT_CODE, CPT_LIB, CPT_CH_LIBRE1, CPT_CH_LIBRE2, CPT_ACT FROM COMPTE ";
  for (size_t i = 0; i < conditions.size(); ++i) sql += (i ? " OR " : "WHERE ") + conditions[i];
  return sql;
}

// For "N" any difference is a direct change, in either direction. For "O" ticking is direct, but
// unticking is a removal, which Appliquer has confirmed and follows by erasing values. Equal
// states and other texts give chAucun.
TRegleChampsLibres::TChangement TRegleChampsLibres::Changement(const std::string& Actif, bool Stocke, bool Coche) {
  if (Actif == "N") return Coche != Stocke ? chDirect : chAucun;
  if (Actif == "O") {
    if (!Stocke && Coche) return chDirect;
    if (Stocke && !Coche) return chRetrait;
  }
  return chAucun;
}

std::vector<std::string> TRegleChampsLibres::RequetesEffacement(const std::vector<std::string>& Comptes, bool ChampLibre1) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::vector<std::string> requetes;
  // Accounts go in lots of 150 to keep each IN list short: 320 accounts make lots of 150, 150 and
  // 20, so six statements, two per lot. An empty list makes none.
  for (size_t debut = 0; debut < Comptes.size(); debut += 150) {
    std::string lot;
    // The comma test compares with debut, not 0, so every lot starts without one.
    for (size_t i = debut; i < Comptes.size() && i < debut + 150; ++i) lot += (i > debut ? "," : "") + sql.Texte(Comptes[i]);
    // Erasing field 1 also erases field 2 on the same lines. The archive columns carry the same
    // names with an H in front, hence "H%s".
    if (ChampLibre1) {
      requetes.push_back(Format("UPDATE LIGNE_ECRITURE SET %s = \"\", LE_CHAMP_LIBRE2 = \"\" WHERE CPT_CODE IN (%s)", "LE_CHAMP_LIBRE1", lot));
      requetes.push_back(Format("UPDATE HISTO_LIGNE_ECRITURE SET H%s = \"\", HLE_CHAMP_LIBRE2 = \"\" WHERE CPT_CODE IN (%s)", "LE_CHAMP_LIBRE1", lot));
    } else {
      requetes.push_back(Format("UPDATE LIGNE_ECRITURE SET %s = \"\" WHERE CPT_CODE IN (%s)", "LE_CHAMP_LIBRE2", lot));
      requetes.push_back(Format("UPDATE HISTO_LIGNE_ECRITURE SET H%s = \"\" WHERE CPT_CODE IN (%s)", "LE_CHAMP_LIBRE2", lot));
    }
  }
  return requetes;
}

TStringList TRegleChampsLibres::LignesConfirmation(const std::vector<std::string>& Retraits) {
  TStringList lignes = {
      "ATTENTION ! \r\nVous allez désactiver le paramétrage ce qui va entraîner la suppression des informations du champ pour les "
      "comptes suivants : "};
  for (const std::string& c : Retraits) lignes.push_back(Format("- %s", c));
  return lignes;
}

bool TRegleChampsLibres::Appliquer(const TAffectation& A, bool ChampLibre1,
                                   const std::function<bool(const TStringList& Lignes)>& Confirmer) {
  // Removals need an explicit yes: with no Confirmer they are refused. A refusal also drops the
  // direct changes, since nothing has been written yet.
  if (!A.Retraits.empty() && (!Confirmer || !Confirmer(LignesConfirmation(A.Retraits)))) return false;
  if (A.Directs.empty() && A.Retraits.empty()) return false;
  const KELValSQL& sql = KELValSQLJet::Instance();
  const int n = ChampLibre1 ? 1 : 2;
  // The flags and the values they take away go together, or not at all.
  TTransactionEcriture bloc(KELBdd::ObtenirBase("DB_D_COMPTA"));
  for (const auto& [compte, valeur] : A.Directs)
    ExecuterCompta(Format("UPDATE COMPTE SET CPT_CH_LIBRE%d = %s WHERE CPT_CODE = %s", n, valeur ? "True" : "False", sql.Texte(compte)));
  for (const std::string& compte : A.Retraits)
    ExecuterCompta(Format("UPDATE COMPTE SET CPT_CH_LIBRE%d = False WHERE CPT_CODE = %s", n, sql.Texte(compte)));
  // Values are erased only for the removals; direct changes touch nothing but the flag.
  for (const std::string& requete : RequetesEffacement(A.Retraits, ChampLibre1)) ExecuterCompta(requete);
  bloc.Valider();
  // The refresh waits for Valider so that the open table reloads the committed flags.
  RafraichirComptes();
  return true;
}

}  // namespace kel
