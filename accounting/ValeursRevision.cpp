// The revision features' stored values with firm fallback (see ValeursRevision.h).
#include "accounting/ValeursRevision.h"

#include <memory>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const char* const AliasRevisionDossier = "DB_D_REVISION";
const char* const AliasRevisionCabinet = "DB_C_REVISION";

const KELValSQL& SQLRevision() { return KELValSQLJet::Instance(); }

// What one column holds: nothing (NULL, or no row at all) or its text, integer or amount.
struct TValeurLue {
  bool Vide = true;
  std::string Texte;
  int32_t Entier = 0;
  Currency Montant;
};

TValeurLue LireChamp(TMemTable& DataSet, const std::string& Champ) {
  TValeurLue v;
  if (DataSet.IsEmpty()) return v;
  TField& champ = DataSet.FieldByName(Champ);
  if (champ.IsNull()) return v;
  v.Vide = false;
  v.Texte = Trim(KELMemo::Formater(champ.AsString()));
  // Read by value, whatever the column's type: one setting is a text column in one database and a number or
  // a flag in another (a flag reads 1 or 0, as its field gives it).
  const TFieldType type = champ.DataType();
  if (type == ftBoolean) {
    v.Entier = champ.AsBoolean() ? 1 : 0;
    v.Montant = Currency::DepuisEntier(v.Entier);
  } else if (type == ftString || type == ftWideString || type == ftFixedChar || type == ftMemo ||
             type == ftWideMemo || type == ftFmtMemo) {
    // An empty text is the not-set marker of every type; else a number written with either decimal mark, or a
    // flag's text ("True", "Vrai"); anything else reads 0.
    if (v.Texte.empty()) {
      v.Vide = true;
      return v;
    }
    int32_t entier = 0;
    if (TryStrToInt(v.Texte, entier)) {
      v.Entier = entier;
      v.Montant = Currency::DepuisEntier(entier);
    } else if (TryStrToCurr(StringReplace(v.Texte, ".", ",", rfReplaceAll), v.Montant)) {
      v.Entier = static_cast<int32_t>(v.Montant.PartieEntiere());
    } else if (TexteDrapeauVrai(v.Texte)) {
      v.Entier = 1;
      v.Montant = Currency::DepuisEntier(1);
    }
  } else {
    v.Entier = champ.AsInteger();
    v.Montant = champ.AsCurrency();
  }
  return v;
}

TValeurLue LireRequete(const std::string& Alias, const std::string& Requete, const std::string& Champ) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Alias, Requete);
  requete->First();
  return LireChamp(*requete, Champ);
}

// The firm dataset filtered on the restriction for the time of one reading.
class TFiltrePose {
public:
  TFiltrePose(TMemTable& DataSet, const TFiltreCabinet& Filtre) : FDataSet(DataSet) {
    try {
      FDataSet.SetFilter(
          Format("(%s = %s)", Filtre.ChampFiltre.c_str(), KELValSQL::BooleenFrancais(Filtre.ValeurFiltre).c_str()));
      FDataSet.SetFiltered(true);
    } catch (...) {
      Retirer();
      throw;
    }
  }
  ~TFiltrePose() { Retirer(); }
  TFiltrePose(const TFiltrePose&) = delete;
  TFiltrePose& operator=(const TFiltrePose&) = delete;

private:
  void Retirer() noexcept {
    try {
      FDataSet.SetFiltered(false);
      FDataSet.SetFilter("");
    } catch (...) {
      // The reading's own outcome is what the caller receives.
    }
  }

  TMemTable& FDataSet;
};

TValeurLue LireCabinet(const std::string& Table, const std::string& Champ, TMemTable* DataSetCabinet,
                       const TFiltreCabinet& Filtre) {
  if (DataSetCabinet != nullptr) {
    if (!Filtre.AvecFiltre) return LireChamp(*DataSetCabinet, Champ);
    TFiltrePose filtre(*DataSetCabinet, Filtre);
    return LireChamp(*DataSetCabinet, Champ);
  }
  const std::string clause =
      Filtre.AvecFiltre
          ? Format("WHERE (%s = %s)", Filtre.ChampFiltre.c_str(), SQLRevision().Booleen(Filtre.ValeurFiltre).c_str())
          : std::string();
  return LireRequete(AliasRevisionCabinet, Format("SELECT %s FROM %s %s", Champ.c_str(), Table.c_str(), clause.c_str()),
                     Champ);
}

TValeurLue LireDossier(const std::string& Table, const std::string& Champ, TMemTable* DataSetDossier,
                       const char* Alias) {
  if (DataSetDossier != nullptr) return LireChamp(*DataSetDossier, Champ);
  return LireRequete(AliasRevisionDossier, Format("SELECT %s AS %s FROM %s", Champ.c_str(), Alias, Table.c_str()),
                     Alias);
}

// The text with every line end (CR LF, a lone LF or a lone CR) written CR LF: a value typed in a text box comes
// back with LF alone, the firm's may hold CR LF, and the form of a line end is no difference between them.
std::string SautsDeLigneNormalises(const std::string& Texte) {
  std::string r;
  r.reserve(Texte.size());
  for (size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] == '\r') {
      if (i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
      r += "\r\n";
    } else if (Texte[i] == '\n') {
      r += "\r\n";
    } else {
      r += Texte[i];
    }
  }
  return r;
}

bool DossierAvecLigne(const std::string& Table) { return KELBdd::CompterNbEnregTable(AliasRevisionDossier, Table) > 0; }

// Sets the column of the dossier table to a literal: on every row, or on a new row when there is none.
void EcrireLitteral(const std::string& Table, const std::string& Champ, const std::string& Litteral) {
  if (DossierAvecLigne(Table))
    KELBdd::ExecuterSQL(AliasRevisionDossier, Format("UPDATE %s SET %s = %s", Table.c_str(), Champ.c_str(), Litteral.c_str()));
  else
    KELBdd::ExecuterSQL(AliasRevisionDossier,
                        Format("INSERT INTO %s (%s) VALUES (%s)", Table.c_str(), Champ.c_str(), Litteral.c_str()));
}

// Edits the dossier table's row, appending one when it is empty, sets the column and posts.
template <typename TAffecter>
void EcrireDansTable(TKELTable& TableDossier, const std::string& Champ, TAffecter Affecter) {
  const bool vide = TableDossier.IsEmpty();
  if (vide)
    KELBdd::AjouterEnreg(TableDossier);
  else
    KELBdd::EditerEnreg(TableDossier);
  Affecter(TableDossier.FieldByName(Champ));
  KELBdd::ValiderOuAnnulerEnreg(TableDossier);
}

// Puts the not-set marker into the dossier table's row (an empty table is not set already).
template <typename TAffecter>
void RemettreDansTable(TKELTable& TableDossier, const std::string& Champ, TAffecter Affecter) {
  if (TableDossier.IsEmpty()) return;
  KELBdd::EditerEnreg(TableDossier);
  Affecter(TableDossier.FieldByName(Champ));
  KELBdd::ValiderOuAnnulerEnreg(TableDossier);
}

}  // namespace

// ---- Firm values ---------------------------------------------------------------------------------------------

std::string LireValeurCabinetTexte(const std::string& Table, const std::string& Champ, TMemTable* DataSetCabinet,
                                   const TFiltreCabinet& Filtre) {
  return LireCabinet(Table, Champ, DataSetCabinet, Filtre).Texte;
}

int32_t LireValeurCabinetEntier(const std::string& Table, const std::string& Champ, TMemTable* DataSetCabinet,
                                const TFiltreCabinet& Filtre) {
  return LireCabinet(Table, Champ, DataSetCabinet, Filtre).Entier;
}

Currency LireValeurCabinetMontant(const std::string& Table, const std::string& Champ, TMemTable* DataSetCabinet,
                                  const TFiltreCabinet& Filtre) {
  return LireCabinet(Table, Champ, DataSetCabinet, Filtre).Montant;
}

// ---- Dossier values --------------------------------------------------------------------------------------------

std::string LireValeurDossierTexte(const std::string& Table, const std::string& Champ, TMemTable* DataSetDossier,
                                   const TFiltreCabinet& Filtre, TMemTable* DataSetCabinet) {
  const TValeurLue v = LireDossier(Table, Champ, DataSetDossier, "CHN");
  if (!v.Texte.empty()) return v.Texte;
  return LireValeurCabinetTexte(Table, Champ, DataSetCabinet, Filtre);
}

int32_t LireValeurDossierEntier(const std::string& Table, const std::string& Champ, TMemTable* DataSetDossier,
                                const TFiltreCabinet& Filtre, TMemTable* DataSetCabinet) {
  const TValeurLue v = LireDossier(Table, Champ, DataSetDossier, "ENTIER");
  if (!v.Vide && v.Entier != -1) return v.Entier;
  return LireValeurCabinetEntier(Table, Champ, DataSetCabinet, Filtre);
}

Currency LireValeurDossierMontant(const std::string& Table, const std::string& Champ, TMemTable* DataSetDossier,
                                  const TFiltreCabinet& Filtre, TMemTable* DataSetCabinet) {
  const TValeurLue v = LireDossier(Table, Champ, DataSetDossier, "MONTANT");
  if (!v.Vide) return v.Montant;
  return LireValeurCabinetMontant(Table, Champ, DataSetCabinet, Filtre);
}

std::string LireValeurDossierCompte(const std::string& Table, const std::string& Champ, TMemTable* DataSetDossier,
                                    const TFiltreCabinet& Filtre, TMemTable* DataSetCabinet) {
  const std::string compte = LireValeurDossierTexte(Table, Champ, DataSetDossier, Filtre, DataSetCabinet);
  // An account set nowhere is no account: padding it would make one of zeros.
  return compte.empty() ? compte : CompleterZerosCompte(compte);
}

// ---- Writes -------------------------------------------------------------------------------------------------------

void EcrireValeurDossierTexte(const std::string& Table, const std::string& Champ, const std::string& Valeur,
                              const TFiltreCabinet& Filtre, TKELTable* TableDossier, TMemTable* DataSetCabinet) {
  const std::string valeur = Trim(Valeur);
  const bool commeCabinet =
      SautsDeLigneNormalises(valeur) == SautsDeLigneNormalises(LireValeurCabinetTexte(Table, Champ, DataSetCabinet, Filtre));
  const std::string stockee = commeCabinet ? std::string() : valeur;
  if (TableDossier != nullptr) {
    const auto affecter = [&](TField& F) { F.SetAsString(stockee); };
    if (commeCabinet)
      RemettreDansTable(*TableDossier, Champ, affecter);
    else
      EcrireDansTable(*TableDossier, Champ, affecter);
  } else if (commeCabinet) {
    KELBdd::ExecuterSQL(AliasRevisionDossier, Format("UPDATE %s SET %s = \"\"", Table.c_str(), Champ.c_str()));
  } else {
    EcrireLitteral(Table, Champ, SQLRevision().Texte(valeur));
  }
}

void EcrireValeurDossierEntier(const std::string& Table, const std::string& Champ, int32_t Valeur,
                               const TFiltreCabinet& Filtre, TMemTable* DataSetCabinet) {
  if (Valeur == LireValeurCabinetEntier(Table, Champ, DataSetCabinet, Filtre))
    KELBdd::ExecuterSQL(AliasRevisionDossier, Format("UPDATE %s SET %s = -1", Table.c_str(), Champ.c_str()));
  else
    EcrireLitteral(Table, Champ, std::to_string(Valeur));
}

void EcrireValeurDossierMontant(const std::string& Table, const std::string& Champ, Currency Montant,
                                const TFiltreCabinet& Filtre, TKELTable* TableDossier, TMemTable* DataSetCabinet) {
  const bool remettre =
      Montant == MontantNonRenseigne || Montant == LireValeurCabinetMontant(Table, Champ, DataSetCabinet, Filtre);
  if (TableDossier != nullptr) {
    if (remettre)
      RemettreDansTable(*TableDossier, Champ, [](TField& F) { F.Clear(); });
    else
      EcrireDansTable(*TableDossier, Champ, [&](TField& F) { F.SetAsCurrency(Montant); });
  } else if (remettre) {
    KELBdd::ExecuterSQL(AliasRevisionDossier, Format("UPDATE %s SET %s = NULL", Table.c_str(), Champ.c_str()));
  } else {
    EcrireLitteral(Table, Champ, KELValSQL::Monnaie(Montant));
  }
}

void EcrireValeurDossierCompte(const std::string& Table, const std::string& Champ, const std::string& Valeur,
                               const TFiltreCabinet& Filtre, TKELTable* TableDossier, TMemTable* DataSetCabinet) {
  if (LongueurCompteDossier() <= 0) {
    EcrireValeurDossierTexte(Table, Champ, Valeur, Filtre, TableDossier, DataSetCabinet);
    return;
  }
  const std::string compte = SupprimerZerosTerminaux(Trim(Valeur));
  // The firm's account kept with some of its trailing zeros ("486000") is the same account at the dossier's
  // length: the dossier keeps following the firm.
  const std::string cabinet = LireValeurCabinetTexte(Table, Champ, DataSetCabinet, Filtre);
  const bool commeCabinet = !compte.empty() && SupprimerZerosTerminaux(cabinet) == compte;
  EcrireValeurDossierTexte(Table, Champ, commeCabinet ? cabinet : compte, Filtre, TableDossier, DataSetCabinet);
}

// ---- Extra-accounting values ------------------------------------------------------------------------------------------

Currency LireValeurExtraComptable(const std::string& Code, int32_t Colonne, int32_t Mois) {
  if (Code.empty()) throw EGestion("Code extra-comptable non renseigné !");
  if (Mois == -1) {
    const TDateTime revision = DateRevision();
    if (revision == 0 || revision == FinExercice()) {
      Mois = 0;
    } else {
      int a = 0, m = 0, j = 0;
      DecodeDate(revision, a, m, j);
      Mois = m;
    }
  }
  TKELTable& table = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (!table.FindKey({Variant(Code), Variant(Mois)})) return MontantNonRenseigne;
  const TField* champ = table.FindField("EC_V" + std::to_string(Colonne));
  if (champ == nullptr || champ->IsNull()) return MontantNonRenseigne;
  return champ->AsCurrency();
}

}  // namespace kel
