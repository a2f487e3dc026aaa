// The statements typed for an entered member: the data source of its forms in TMP_REGROUP_GROUPES, and what a
// typed form changes once saved.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>


#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChargerVRE.h"
#include "yearend/corporatetax/group/GestSocMembres.h"
#include "yearend/corporatetax/group/GestSocMembresInterne.h"

namespace kel {

using namespace groupeis;

namespace {

// PreparerSaisie fills this table and EnregistrerSaisie reads it back. Its rows carry no member
// code, so the save must be given the same LsmCode as the preparation before it; preparing another
// member replaces the content.
const char* const TableSaisie = "TMP_REGROUP_GROUPES";

const char* const Temp = "DB_TEMP";
// Rows of the temporary table go straight to its database: the alias reads no structure for it.
TKELDataBase& BaseTemp() { return KELBdd::ObtenirBase(Temp); }

// The temporary database's structure declares no table of the forms' values: the layouts open one through its
// declaration, which a refresh of the database forgets.
void DeclarerTableFormulaires(const std::string& Table) {
  // The index and table structures already held under this name are dropped first, so that the new
  // declaration does not meet those of an earlier table.
  DataModuleBDDCommun().DatabaseTEMP().SupprimerStructureIndex(Table);
  DataModuleBDDCommun().DatabaseTEMP().SupprimerStructureTable(Table);
  DeclarerTableTempPlaquette(Table, "REG_CODE");
}

// A temporary table of the forms' values made again, with its primary index on REG_CODE (the layouts' fields
// are found by it), the temporary database refreshed.
void CreerTableFormulaires(const std::string& Table, bool AvecMembre) {
  // The order matters: the old table goes before the CREATE, and the declaration comes after the
  // refresh, which would otherwise forget it. The primary index refuses a second row for one
  // REG_CODE, so the callers below keep a set of the codes already written.
  KELBdd::DetruireTableTemp(Temp, Table);
  KELBdd::ExecuterSQL(BaseTemp(), Format("CREATE TABLE %s (REG_CODE TEXT (32), TEXTE TEXT (255), EXTRA_COMPTABLE TEXT (32), N DOUBLE%s)", Table,
                                         AvecMembre ? ", TMP_LSM_CODE LONG" : ""));
  KELBdd::ExecuterSQL(BaseTemp(), Format("CREATE INDEX PrimaryKey ON %s (REG_CODE) WITH PRIMARY", Table));
  DataModuleBDDCommun().RafraichirDBTemp();
  DeclarerTableFormulaires(Table);
}

// The credit of a 2069-RCI line: the first three letters of the label of its 1nn twin.
std::string NatureCredit(const std::string& Code, const std::map<std::string, std::string>& Libelles) {
  // For RCI_REC_302, characters 9 and 10 give nn = 2 and characters 4 to 6 give REC, so the label
  // is looked up under RCI_REC_102; "FAMille" there returns "FAM". A missing twin returns an empty
  // text, which matches no credit column.
  int32_t nn = 0;
  if (Code.size() >= 11) TryStrToInt(Code.substr(9, 2), nn);
  const auto l = Libelles.find("RCI_" + (Code.size() >= 7 ? Code.substr(4, 3) : std::string()) + Format("_1%.2d", nn));
  return l == Libelles.end() ? std::string() : l->second.substr(0, 3);
}

}  // namespace

void TGestSocMembres::PreparerSaisie(int32_t LsmCode, const std::vector<std::string>& Champs) {
  // Checked before the table is made again, so an unknown member leaves the previous content in
  // place.
  if (KELBdd::CompterNbEnregRequete(Compta, Format("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode)) == 0)
    throw EGestion("Le code membre est introuvable !");
  CreerTableFormulaires(TableSaisie, false);
  // Every field of the forms, typed or not, then what the member typed.
  std::set<std::string> vus;
  for (const std::string& c : Champs) {
    // A field may be listed by several forms; a second insert of its code would break the primary
    // index.
    if (c.empty() || !vus.insert(c).second) continue;
    // A single space with 0 stands for a field never typed. PreparerEditionsSaisies tests for this
    // same pair once it has been saved.
    KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (REG_CODE, TEXTE, N) VALUES (%s, %s, 0)", TableSaisie, Lit(c), Lit(" ")));
  }
  std::unique_ptr<TKELQuery> q =
      Requete(Compta, Format("SELECT REG_CODE, DSM_LIBELLE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  for (; !q->Eof(); q->Next()) {
    const std::string code = Chaine(*q, "REG_CODE");
    // The stored row replaces the placeholder: RESULTAT_FISCAL goes from " " and 0 to its saved
    // text and 800. A stored code absent from Champs is added too, so the table can hold more
    // fields than the forms asked for.
    if (vus.count(code) != 0) KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM %s WHERE REG_CODE = %s", TableSaisie, Lit(code)));
    vus.insert(code);
    KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (REG_CODE, TEXTE, N) VALUES (%s, %s, %s)", TableSaisie, Lit(code),
                                       Lit(Chaine(*q, "DSM_LIBELLE")), KELValSQL::Monnaie(Montant(*q, "DSM_VALEUR"))));
  }
}

// Stores the content of TMP_REGROUP_GROUPES for the member, recomputes its totals, then applies
// what the form named by Etat implies for the member's own row. Call PreparerSaisie for the same
// member first.
void TGestSocMembres::EnregistrerSaisie(int32_t LsmCode, const std::string& Etat) {
  std::unique_ptr<TKELQuery> m =
      Requete(Compta, Format("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  if (m->Eof()) throw EGestion("Le code membre est introuvable !");
  // This is the mark as it stood before the save. MiseAjourTS_SAISI does not recompute a member
  // while SocieteSortie is true, so a form that makes a staying member leave still gets its totals
  // computed this time.
  SocieteSortie = Booleen(*m, "LSM_CESSEE_MEMBRE");
  m.reset();
  struct TValeur {
    std::string Code, Texte;
    Currency N;
  };
  std::vector<TValeur> valeurs;
  {
    // The typed rows are copied to memory and the query is gone before the transaction on the
    // accounts opens.
    std::unique_ptr<TKELQuery> q = Requete("DB_TEMP", std::string("SELECT REG_CODE, TEXTE, N FROM ") + TableSaisie);
    for (; !q->Eof(); q->Next()) valeurs.push_back({Chaine(*q, "REG_CODE"), Chaine(*q, "TEXTE"), Montant(*q, "N")});
  }
  {
    // All the fields are written under one transaction, and Valider is reached only when each of
    // them has gone through.
    TTransactionEcriture transaction(KELBdd::ObtenirBase(Compta));
    for (const TValeur& v : valeurs) {
      const std::string cle = Format(" WHERE LSM_CODE = %d AND REG_CODE = %s", LsmCode, Lit(v.Code));
      // Insert or update by member and code, so saving the same form twice adds no rows. Stored
      // codes missing from the temporary table are left as they are.
      if (KELBdd::CompterNbEnregRequete(Compta, "SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE" + cle) == 0)
        KELBdd::ExecuterSQL(Compta, Format("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_LIBELLE, DSM_VALEUR) VALUES (%d, %s, %s, %s)",
                                           LsmCode, Lit(v.Code), Lit(v.Texte), KELValSQL::Monnaie(v.N)));
      else
        KELBdd::ExecuterSQL(Compta, "UPDATE DETAIL_SOC_MEMBRE SET DSM_LIBELLE = " + Lit(v.Texte) + ", DSM_VALEUR = " + KELValSQL::Monnaie(v.N) + cle);
    }
    transaction.Valider();
  }
  // Runs after the commit because it works from the figures stored in DETAIL_SOC_MEMBRE.
  MiseAjourTS_SAISI(LsmCode);

  if (Etat == "2058ESF-1") {
    // Leaving figures make the member a leaving one; none, a staying one.
    const bool sortie = KELBdd::CompterNbEnregRequete(Compta, Format("SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d AND REG_CODE "
                                                                     "LIKE %s AND DSM_VALEUR <> 0",
                                                                     LsmCode, Lit("BIC_2058ES%"))) > 0;
    KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_CESSEE_MEMBRE = %s WHERE LSM_CODE = %d", LitBool(sortie), LsmCode));
    FModeModif = true;
  } else if (Etat == "2069RCI-1") {
    std::map<std::string, std::string> libelles;
    std::vector<std::pair<std::string, Currency>> lignes;
    std::unique_ptr<TKELQuery> q =
        Requete(Compta, Format("SELECT REG_CODE, DSM_LIBELLE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d ORDER BY REG_CODE", LsmCode));
    for (; !q->Eof(); q->Next()) {
      const std::string code = Chaine(*q, "REG_CODE");
      // Labels are kept for each row, zero amounts included: the 1nn line that names a credit
      // usually holds only text, while the amount sits on its 3nn twin.
      libelles[code] = Chaine(*q, "DSM_LIBELLE");
      if (code.rfind("RCI_RE", 0) == 0 && Montant(*q, "DSM_VALEUR") != Currency()) lignes.emplace_back(code, Montant(*q, "DSM_VALEUR"));
    }
    q.reset();
    // Each column starts at zero and is written back even when no line feeds it, so a credit
    // removed from the form is also cleared on the member's row.
    std::map<std::string, Currency> credits = {{"LSM_CREDIT_IMPOT_2058CG", Currency()},
                                               {"LSM_CREDIT_IMPOT_APP_2058CG", Currency()},
                                               {"LSM_CREDIT_IMPOT_COMPET_EMPLOI", Currency()},
                                               {"LSM_CREDIT_IMPOT_FAM_2058CG", Currency()},
                                               {"LSM_RED_IMPOT_2058CG", Currency()}};
    // The three letters must match exactly, letter case included; another nature leaves the five
    // columns untouched.
    const std::map<std::string, std::string> colonnes = {{"CIR", "LSM_CREDIT_IMPOT_2058CG"},
                                                         {"APR", "LSM_CREDIT_IMPOT_APP_2058CG"},
                                                         {"CIC", "LSM_CREDIT_IMPOT_COMPET_EMPLOI"},
                                                         {"FAM", "LSM_CREDIT_IMPOT_FAM_2058CG"},
                                                         {"MEC", "LSM_RED_IMPOT_2058CG"}};
    for (const auto& [code, valeur] : lignes) {
      // With 301 = 120 labelled "CIR - recherche", 302 = 30 labelled "FAMille" and 303 = 99
      // without a twin label, the research column takes 120, the family one 30, and the 99 is
      // ignored.
      const auto c = colonnes.find(NatureCredit(code, libelles));
      if (c != colonnes.end()) credits[c->second] = valeur;
    }
    std::string affectations;
    for (const auto& [colonne, valeur] : credits) affectations += (affectations.empty() ? "" : ", ") + colonne + " = " + KELValSQL::Monnaie(valeur);
    KELBdd::ExecuterSQL(Compta, Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s WHERE LSM_CODE = %d", affectations, LsmCode));
    FModeModif = true;
  } else {
    FModeModif = true;
  }
}

// Gives the text of an identity field on an entered member's form. An unknown code or a member not
// found gives a single space, the same blank as an untyped field.
std::string TGestSocMembres::ValeurChampSaisi(int32_t LsmCode, const std::string& Code, bool Saisie) const {
  // Both year codes are answered before the query, so they do not depend on the member existing.
  if (Code == "MILLESIME_C") return "1";
  if (Code == "MILLESIME") return std::to_string(FMillesimeGroupe);
  std::unique_ptr<TKELQuery> q = Requete(Compta, Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", LsmCode));
  if (q->Eof()) return " ";
  const auto c = [&q](const char* Champ) { return Chaine(*q, Champ); };
  const auto date = [&q](const char* Champ) {
    // A null date gives an empty text instead of being formatted as a date.
    const TField& f = q->FieldByName(Champ);
    return f.IsNull() ? std::string() : DateToStr(f.AsDateTime());
  };
  if (Code == "NOM_DOSSIER") return c("DOS_RS");
  if (Code == "SIREN") return c("DOS_SIREN");
  if (Code == "SIRET") return c("DOS_SIREN") + c("DOS_NIC");
  if (Code == "ADRESSE_1") return c("LSM_NUM_VOIE") + " " + c("LSM_NAT_VOIE");
  if (Code == "ADRESSE_3") return c("LSM_CPLT");
  if (Code == "ADRESSE_4") return c("LSM_POSTAL") + " " + c("LSM_BUREAU");
  // These two codes are answered only when Saisie is true; otherwise they fall through to the
  // blank at the end.
  if (Saisie && Code == "CODE_POSTAL") return c("LSM_POSTAL");
  if (Saisie && Code == "BUREAU_DISTRI") return c("LSM_BUREAU");
  if (Code == "DATE_DEB_N") return date("LSM_DEB_EX");
  if (Code == "DATE_FIN_N") return date("LSM_FIN_EX");
  return " ";
}

std::string TGestSocMembres::CheminEtatGroupe(const std::string& Etat) const {
  std::string etats = ParametrageCommun().RepEtat;
  // A separator is added only when the folder is set and does not already end with either slash.
  // With an empty folder the path stays relative, such as 2024/2058ERF-1.vre.
  if (!etats.empty() && etats.back() != '/' && etats.back() != '\\') etats += '/';
  return etats + std::to_string(FMillesimeGroupe) + "/" + Etat + ".vre";
}

const std::vector<std::string>& TGestSocMembres::EtatsEditionSaisie() {
  // The order here is the order of the documents within each member.
  static const std::vector<std::string> etats = {"2058ERF-1",   "2058ESF-1", "2058PAPF-1", "2029FF-1", "2079CICE1-1", "2079CICE2-1",
                                                 "2069RCI-1",   "22571-1",   "22572-1",    "22573-1",  "22574-1"};
  return etats;
}

// LsmUnique = 0 takes each entered member; another value keeps only that one, provided it is an
// entered member. Missing layouts are appended to Absents, which is not emptied first. The tables
// made here stay in the temporary database, since the returned documents name them.
std::vector<TGestSocMembres::TDocumentSaisi> TGestSocMembres::PreparerEditionsSaisies(
    int32_t LsmUnique, const std::function<void(const std::string&)>& Attente, std::vector<std::string>& Absents) {
  const auto attente = [&Attente](const std::string& Texte) {
    // Calling an empty std::function would throw, so progress messages are optional.
    if (Attente) Attente(Texte);
  };
  std::string sql = "SELECT LSM_CODE, DOS_RS FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = " + Lit(CodeMembreSaisi);
  if (LsmUnique != 0) sql += Format(" AND LSM_CODE = %d", LsmUnique);
  std::vector<std::pair<int32_t, std::string>> membres;
  {
    std::unique_ptr<TKELQuery> q = Requete(Compta, sql + " ORDER BY LSM_CODE");
    for (; !q->Eof(); q->Next()) membres.emplace_back(Entier(*q, "LSM_CODE"), Chaine(*q, "DOS_RS"));
  }
  // The field list of each layout, read once.
  std::map<std::string, std::vector<std::string>> champs;
  for (const std::string& e : EtatsEditionSaisie()) {
    const std::string chemin = CheminEtatGroupe(e);
    // A missing layout is reported once, not per member, and gets no entry in champs, which makes
    // the member loop skip it.
    if (!std::filesystem::exists(chemin)) {
      Absents.push_back(e);
      continue;
    }
    TStringList l;
    ListerRubriquesEtat(chemin, l, false);
    for (const std::string& r : l) champs[e].push_back(r);
  }
  std::vector<TDocumentSaisi> documents;
  std::vector<std::string> tables;
  for (const auto& [lsm, rs] : membres) {
    attente(Format("Récupération des informations pour le dossier \"%s\"", rs));
    // One table per member, so that the documents of several members can exist side by side:
    // member 12 gets TMP_ED_SOC_SAISIE_12.
    const std::string table = Format("TMP_ED_SOC_SAISIE_%d", lsm);
    CreerTableFormulaires(table, true);
    tables.push_back(table);
    // What the member typed: a text other than " " or a value other than 0.
    struct TLigne {
      std::string Texte;
      Currency N;
    };
    std::map<std::string, TLigne> saisies;
    {
      std::unique_ptr<TKELQuery> q =
          Requete(Compta, Format("SELECT REG_CODE, DSM_LIBELLE, DSM_VALEUR FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", lsm));
      for (; !q->Eof(); q->Next()) {
        const std::string texte = Chaine(*q, "DSM_LIBELLE");
        const Currency n = Montant(*q, "DSM_VALEUR");
        if (texte != " " || n != Currency()) saisies[Chaine(*q, "REG_CODE")] = {texte, n};
      }
    }
    std::set<std::string> ecrits;
    const auto ecrire = [&](const std::string& Code, const std::string& Texte, Currency N) {
      // The member's layouts share one table, so a code may come up again. The update lets a typed
      // value replace a blank that an earlier layout wrote for the same code.
      if (ecrits.count(Code) != 0) {
        KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE %s SET N = %s, TEXTE = %s, TMP_LSM_CODE = %d WHERE REG_CODE = %s", table,
                                               KELValSQL::Monnaie(N), Lit(Texte), lsm, Lit(Code)));
        return;
      }
      KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (REG_CODE, TEXTE, N, TMP_LSM_CODE) VALUES (%s, %s, %s, %d)", table, Lit(Code),
                                             Lit(Texte), KELValSQL::Monnaie(N), lsm));
      ecrits.insert(Code);
    };
    for (const std::string& e : EtatsEditionSaisie()) {
      const auto l = champs.find(e);
      if (l == champs.end()) continue;
      const std::set<std::string> entrees(l->second.begin(), l->second.end());
      // These two are printed even with nothing typed. Any other layout needs at least one typed
      // code among its "N;" entries.
      bool imprime = e == "22571-1" || e == "22572-1";
      for (const auto& [code, ligne] : saisies)
        if (entrees.count("N;" + code) != 0) {
          imprime = true;
          ecrire(code, ligne.Texte, ligne.N);
        }
      if (!imprime) continue;
      // The title carries the company name only when several members may be printed. The source
      // joins the layout path, the database alias and the member's table with semicolons.
      documents.push_back({LsmUnique != 0 ? e : Format("%s (%s)", e, rs), e, CheminEtatGroupe(e) + ";DB_TEMP;" + table, lsm});
      for (const std::string& entree : l->second) {
        attente(Format("Etat \"%s\", Regroupement \"%s\"", e, entree));
        const size_t pv = entree.find(';');
        // The code is what follows the first semicolon, so "N;CA" gives CA, and an entry without
        // one is taken whole. It is cut to 32 characters, the width of REG_CODE.
        const std::string code = (pv == std::string::npos ? entree : entree.substr(pv + 1)).substr(0, 32);
        // Each remaining field of a printed layout gets a blank row, while values already written
        // for this member are kept.
        if (!code.empty() && ecrits.count(code) == 0) ecrire(code, " ", Currency());
      }
    }
  }
  // Creating each member's table refreshed the temporary database and so lost the declarations of
  // the tables before it. They are all declared again once the last one exists.
  for (const std::string& t : tables) DeclarerTableFormulaires(t);
  return documents;
}

}  // namespace kel
