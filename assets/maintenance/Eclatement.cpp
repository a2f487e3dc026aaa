// The split and the duplication of a fixed asset (see Eclatement.h).
#include "assets/maintenance/Eclatement.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/maintenance/OutilsMaintenance.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Amounts shared between the two assets. A column missing from this list is copied whole to the
// new asset and left whole on the source, so its total would double.
const char* const MontantsImmo[] = {"IM_VAL",       "IM_TVA",       "IM_ECO_BASE",         "IM_ECO_AMPRA",
                                    "IM_AMPRA_DEPREC_ECO", "IM_FIS_BASE", "IM_FIS_AMPRA", "IM_AMPRA_DEPREC_FIS",
                                    "IM_AMPRA_SURAMORT_40PCT", "IM_VENALE", "IM_USAGE"};
// Kept apart from the amounts because they are shared only when the unit is not "ANNUITES"; with
// that unit both assets keep the same figures.
const char* const UnitesEco[] = {"IM_TOTAL_UO_ECO", "IM_ANNUEL_UO_ECO", "IM_PRAT_UO_ECO"};
const char* const UnitesFis[] = {"IM_TOTAL_UO_FIS", "IM_ANNUEL_UO_FIS", "IM_PRAT_UO_FIS"};

// The module's archive table shows only the rows of the asset its assets table stands on: the operation reads
// and writes the archives through a table of its own.
std::vector<TKELTable*> TablesDependantes(TKELTable* Archives) {
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  return {m.TableIMMO_MANUELLES(), m.TableIMMO_MANUELLES_FIS(), m.TableCESSIONS(), Archives};
}

// Asks the database directly, with the number bound as a parameter. The table name is
// concatenated, so callers must pass a fixed name, as those here do.
bool Existe(const std::string& Table, const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasImmo, "SELECT IM_NUM FROM " + Table + " WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  return !q->Eof();
}

// The checks common to both operations, before any write; the source's columns in Source.
bool ControlerNumero(const std::string& NumOrigine, const std::string& NouveauNum, Currency Montant,
                     TResultatEclatement& R, TLigne& Source) {
  if (Trim(NouveauNum).empty()) {
    Avertissement("Vous devez saisir un numéro d'immobilisation !");
    // Each refusal names the field to return to; the caller then hands R back without having
    // written anything.
    R.Focus = ecNumero;
    return false;
  }
  // Also covers the zero or negative percentages and quantities of a split, since Montant carries
  // whichever of them was entered.
  if (Montant <= Currency()) {
    Avertissement("La valeur ne peut être égale ou inférieure à zéro !");
    R.Focus = ecMontant;
    return false;
  }
  if (Existe("IMMOBILISATIONS", NouveauNum)) {
    Avertissement("Le numéro d'immobilisation saisi est déjà utilisé , veuillez le modifier !");
    R.Focus = ecNumero;
    return false;
  }
  // Rows left under that number by an asset deleted earlier would be taken for the new asset's.
  for (const char* t : {"IMMO_MANUELLES", "IMMO_MANUELLES_FIS", "CESSION", "ARCHIVAGE_IMMO"}) {
    if (Existe(t, NouveauNum)) {
      Avertissement(Format("Des lignes de la table %s portent déjà le numéro \"%s\", veuillez en choisir un autre !",
                           std::string(t), NouveauNum));
      R.Focus = ecNumero;
      return false;
    }
  }
  TKELTable& immo = Table(DataModuleBDDImmo().TableIMMOBILISATIONS());
  const std::vector<TLigne> source = LignesImmo(immo, NumOrigine);
  if (source.empty()) throw EGestion(Format("Immobilisation \"%s\" non trouvée !", NumOrigine));
  // Filled only on success. A missing source throws instead of returning false, since no field the
  // user could correct is involved.
  Source = source.front();
  return true;
}

}  // namespace

TResultatEclatement EclaterImmobilisation(const std::string& NumOrigine, const std::string& NouveauNum,
                                          const std::string& Libelle, TTypeEclatement Type, Currency Montant) {
  TResultatEclatement r;
  TLigne source;
  if (!ControlerNumero(NumOrigine, NouveauNum, Montant, r, source)) return r;
  const double Q = KELFormater::ArrondiDecimal(Nombre(source, "IM_QTE"), 4);
  const double valeur = Nombre(source, "IM_VAL");
  const double A = Montant.EnDouble();
  // Both figures are divisors below: Q in every share, valeur when splitting by value.
  if (Q == 0 || (Type == teValeur && valeur == 0)) {
    Avertissement(Q == 0 ? "L'immobilisation n'a pas de quantité : elle ne peut pas être éclatée."
                         : "L'immobilisation n'a pas de valeur : elle ne peut pas être éclatée en valeur.");
    r.Focus = ecMontant;
    return r;
  }
  // Turns the entry into a quantity. For 10 units worth 2000, a value of 500 and a percentage of
  // 25 both give 2.5.
  const double qBrut = Type == teQuantite ? A : Type == teValeur ? Q * A / valeur : Q * A / 100;
  // From here on the rounded quantity drives every share, not the amount entered. One unit worth
  // 3000 split for 1000 gives 0.3333, so the new asset gets 999.90 and the source keeps 2000.10.
  const double q = KELFormater::ArrondiDecimal(qBrut, 4);
  // Compared before its rounding: a part just above the asset is refused, not taken as the whole.
  if (KELFormater::ArrondiDecimal(qBrut, 8) > Q) {
    Avertissement("La  valeur d'éclatement est trop grande, veuillez la modifier !");
    r.Focus = ecMontant;
    return r;
  }
  // Exact comparison works because both quantities went through the same rounding to four
  // decimals. An entry of 9.99999 out of 10 therefore counts as the whole.
  const bool total = q == Q;
  // Gives the new asset's share only. The source's part is always obtained by subtraction, so that
  // the two add up to the original whatever the rounding.
  const auto part = [&](double X) { return KELFormater::ArrondiMonnetaire(X * q / Q).EnDouble(); };
  const auto partQuatre = [&](double X) { return KELFormater::ArrondiDecimal(X * q / Q, 4); };
  const bool annuitesEco = Texte(source, "IM_UO_ECO") == "ANNUITES";
  const bool annuitesFis = Texte(source, "IM_UO_FIS") == "ANNUITES";
  const bool manuelEco = Texte(source, "IM_ECO_MODE") == "M";
  const bool manuelFis = Texte(source, "IM_FIS_MODE") == "M";

  // The new asset and the source's remainder.
  TLigne nouvelle = source, reste = source;
  nouvelle["IM_NUM"] = NouveauNum;
  nouvelle["IM_LIB"] = Libelle;
  nouvelle["IM_QTE"] = q;
  const bool structure = Nombre(source, "IM_STRUCT_TYPE") != 0;
  // A split structure yields a second structure heading its own group; a split component stays in
  // the group of the original.
  nouvelle["IM_STRUCT"] = structure ? Trim(NouveauNum) : Texte(source, "IM_STRUCT");
  reste["IM_QTE"] = Q - q;
  for (const char* c : MontantsImmo) {
    nouvelle[c] = part(Nombre(source, c));
    reste[c] = Nombre(source, c) - part(Nombre(source, c));
  }
  for (const auto& [champs, annuites] : {std::pair{&UnitesEco, annuitesEco}, std::pair{&UnitesFis, annuitesFis}}) {
    for (const char* c : *champs) {
      // A number of annuities describes the plan's length, not a volume, so both assets keep it
      // whole.
      if (annuites) continue;
      nouvelle[c] = part(Nombre(source, c));
      reste[c] = Nombre(source, c) - part(Nombre(source, c));
    }
  }

  // The dependent rows, read before anything is written.
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  // One dependent table, the source's rows in it and the way to share a row. Partager receives the
  // source row, then the new asset's row and the remainder, both prepared as copies of it.
  struct TDependance {
    TKELTable* Table;
    std::vector<TLigne> Lignes;
    std::function<void(const TLigne&, TLigne&, TLigne&)> Partager;
  };
  std::vector<TDependance> dependances;
  const auto plan = [&](bool annuites) {
    // The flag is captured by value because it is a parameter of the outer lambda and is gone once
    // that returns. The rest is captured by reference and lives until the function ends.
    return [&, annuites](const TLigne& s, TLigne& n, TLigne& rs) {
      n["IMM_DOT"] = part(Nombre(s, "IMM_DOT"));
      rs["IMM_DOT"] = Nombre(s, "IMM_DOT") - part(Nombre(s, "IMM_DOT"));
      if (!annuites) {
        n["IMM_MT_UO"] = part(Nombre(s, "IMM_MT_UO"));
        rs["IMM_MT_UO"] = Nombre(s, "IMM_MT_UO") - part(Nombre(s, "IMM_MT_UO"));
      }
    };
  };
  // Plan rows are shared only for a side in mode "M"; in the other modes they are neither read nor
  // copied to the new asset.
  if (manuelEco) dependances.push_back({m.TableIMMO_MANUELLES(), {}, plan(annuitesEco)});
  if (manuelFis) dependances.push_back({m.TableIMMO_MANUELLES_FIS(), {}, plan(annuitesFis)});
  dependances.push_back({m.TableCESSIONS(), {}, [&](const TLigne& s, TLigne& n, TLigne& rs) {
                           // A percentage stays the same on both parts (each takes out that share of what
                           // it holds); a quantity or a value is shared.
                           const bool pourcentage = Trim(Texte(s, "CE_CODE")) == "P";
                           for (const char* c : {"CE_DEJ_CED", "CE_CESSION"}) {
                             // With 4 units out of 10 going to the new asset, a disposal of 50
                             // percent stays 50 on both sides, taking 2 of 4 and 3 of 6. A
                             // disposal of 5 units becomes 2 and 3.
                             if (pourcentage && std::string(c) == "CE_CESSION") continue;
                             n[c] = partQuatre(Nombre(s, c));
                             rs[c] = Nombre(s, c) - partQuatre(Nombre(s, c));
                           }
                           n["CE_VAL_VENT"] = part(Nombre(s, "CE_VAL_VENT"));
                           rs["CE_VAL_VENT"] = Nombre(s, "CE_VAL_VENT") - part(Nombre(s, "CE_VAL_VENT"));
                         }});
  // Must outlive the write below: the dependency list and the undo steps hold only a plain pointer
  // to it.
  const std::unique_ptr<TKELTable> archives = KELBdd::CreerTable(AliasImmo, "ARCHIVAGE_IMMO", "", false, mcComplet);
  dependances.push_back({archives.get(), {}, [&](const TLigne& s, TLigne& n, TLigne& rs) {
                           std::vector<std::string> champs = {
                               "AI_VENALE",  "AI_USAGE",    "AI_DOT_ECO",          "AI_BASE_ECO",    "AI_AMPRA_ECO",
                               "AI_AMPRA_DEPREC_ECO", "AI_DOT_FIS", "AI_BASE_FIS", "AI_AMPRA_FIS",
                               "AI_AMPRA_DEPREC_FIS", "AI_SORTIE_VNC", "AI_SORTIE_AMPRA"};
                           // Same exception as for the asset itself: figures counted in annuities
                           // stay whole in the archives.
                           if (!annuitesEco) champs.insert(champs.end(), {"AI_TOTAL_UO_ECO", "AI_ANNUEL_UO_ECO"});
                           if (!annuitesFis) champs.insert(champs.end(), {"AI_TOTAL_UO_FIS", "AI_ANNUEL_UO_FIS"});
                           for (const std::string& c : champs) {
                             n[c] = part(Nombre(s, c));
                             rs[c] = Nombre(s, c) - part(Nombre(s, c));
                           }
                         }});
  // These rows serve twice: as the source of the shares and as the state the undo restores. They
  // must not be changed afterwards.
  for (TDependance& d : dependances) d.Lignes = LignesImmo(Table(d.Table), NumOrigine);

  if (total)
    Avertissement("L'immobilisation d'origine a été totalement éclatée elle va donc être supprimée !");
  const bool ecrit = EcrireOperation("Eclatement de l'immobilisation", [&](TJournalAnnulation& journal) {
    TKELTable& immo = Table(m.TableIMMOBILISATIONS());
    // A single step undoes everything created under the new number, dependent rows first.
    // ControlerNumero refused any number already present in these tables, so only rows added here
    // can be removed.
    journal.Noter([&] {
      for (TKELTable* t : TablesDependantes(archives.get())) SupprimerLignesImmo(Table(t), NouveauNum);
      SupprimerLignesImmo(immo, NouveauNum);
    });
    // The asset goes in before its dependent rows, which refer to it by number.
    AjouterLigne(immo, nouvelle);
    if (!total) {
      // Edited back, never deleted: its dependent rows would follow a deletion.
      journal.Noter([&] { ModifierLignes(immo, NumOrigine, [&](TKELTable& T) { EcrireColonnes(T, source); }); });
      KELBdd::RafraichirTables({&immo});
      ModifierLignes(immo, NumOrigine, [&](TKELTable& T) { EcrireColonnes(T, reste); });
    }
    for (TDependance& d : dependances) {
      TKELTable& t = Table(d.Table);
      std::vector<TLigne> nouvelles, restes;
      for (const TLigne& s : d.Lignes) {
        TLigne n = s, rs = s;
        n["IM_NUM"] = NouveauNum;
        d.Partager(s, n, rs);
        nouvelles.push_back(std::move(n));
        restes.push_back(std::move(rs));
      }
      // Capturing by reference is enough here, unlike a local of the loop body: d is an element of
      // dependances and t a table, and both outlive the operation.
      journal.Noter([&t, &d, &NumOrigine] { RestaurerLignes(t, NumOrigine, d.Lignes); });
      size_t i = 0;
      // Rows are matched by position: the first one visited receives the first remainder. This
      // holds only while ModifierLignes visits them in the order LignesImmo returned them.
      ModifierLignes(t, NumOrigine, [&](TKELTable& T) { EcrireColonnes(T, restes[i++]); });
      for (const TLigne& n : nouvelles) AjouterLigne(t, n);
    }
    if (total) {
      // Its dependent rows follow the database's relations, or go with it here.
      for (TKELTable* t : TablesDependantes(archives.get())) SupprimerLignesImmo(Table(t), NumOrigine);
      // No undo step is noted for this row, so its deletion must remain the last write: a failure
      // after it could not bring the source back from the journal.
      SupprimerLignesImmo(immo, NumOrigine);
    }
  });
  // After a failed write r goes back without Fait being set, and the module's tables are not
  // refreshed.
  if (!ecrit) return r;
  m.Rafraichir();
  r.Fait = true;
  r.SourceSupprimee = total;
  return r;
}

TResultatEclatement DupliquerImmobilisation(const std::string& NumOrigine, const std::string& NouveauNum,
                                            const std::string& Libelle) {
  TResultatEclatement r;
  TLigne source;
  // A duplication has no amount to enter; the 1 only satisfies the check on the value, so that the
  // number checks can be shared with the split.
  if (!ControlerNumero(NumOrigine, NouveauNum, Currency::DepuisEntier(1), r, source)) return r;
  TLigne copie = source;
  copie["IM_NUM"] = NouveauNum;
  copie["IM_LIB"] = Libelle;
  // The copy always heads its own structure, even when the source is a component, so it never
  // joins the source's group.
  copie["IM_STRUCT_TYPE"] = true;
  copie["IM_STRUCT"] = Trim(NouveauNum);
  // These columns are reset instead of copied. All the others, amounts and accumulated
  // depreciation included, are taken over unchanged.
  copie["TVTS_CODE"] = 0;
  copie["IM_CO2"] = 0;
  copie["IM_VEH_DATE"] = VarNull{};
  copie["IM_SOUMIS_TVS"] = false;
  copie["IM_VEH_PART"] = false;
  TKELTable& immo = Table(DataModuleBDDImmo().TableIMMOBILISATIONS());
  if (!EcrireOperation("Duplication de l'immobilisation", [&](TJournalAnnulation& journal) {
        journal.Noter([&] { SupprimerLignesImmo(immo, NouveauNum); });
        // Only the asset's row is copied: manual plans, disposals and archives stay with the
        // source, so one deletion is enough to undo the operation.
        AjouterLigne(immo, copie);
      }))
    return r;
  r.Fait = true;
  return r;
}

}  // namespace kel
