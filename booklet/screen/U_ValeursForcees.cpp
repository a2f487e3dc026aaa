// Forced values on booklet documents and the total-modification mode (see U_ValeursForcees.h).
#include "booklet/screen/U_ValeursForcees.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "reports/U_ChampsValeur.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Quotes a code or a text as a literal for the Jet engine; the texts this unit splices into its
// SQL as values pass through it.
std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The grouping whose extra-accounting code it is carries REG_NON_CONVERT: the firm's base first, the delivered
// one only when the firm's has no such grouping; none found means the amount is converted.
bool NonConvertible(const std::string& Stat) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  for (TKELDataBase* base : {&p.DatabaseC_PLAQPERS(), &p.DatabaseC_PLAQVR()}) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(*base, "SELECT REG_NON_CONVERT FROM REGROUPEMENT WHERE REG_STAT = " + Lit(Stat));
    // The first base that returns a row decides. A firm grouping whose flag is null answers false
    // here, and the delivered base is then not asked.
    if (!q->Eof()) return !q->FieldByName("REG_NON_CONVERT").IsNull() && q->FieldByName("REG_NON_CONVERT").AsBoolean();
  }
  return false;
}

}  // namespace

int32_t MoisCleValeurForcee(TDateTime D) {
  int32_t i = IndiceExerciceDate(D);
  // Index -1 (no known exercise) and any other index below 1 fall back to 0, so the month is
  // compared with the end that FinExerciceNMoins(0) gives.
  if (i < 1) i = 0;
  int a = 0, m = 0, j = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(D, a, m, j);
  DecodeDate(FinExerciceNMoins(i), af, mf, jf);
  // The day plays no part. With a closing date of 31/12/2023, a period ending 30/12/2023 gives key
  // 0 and one ending 30/06/2023 gives key 6.
  return a == af && m == mf ? 0 : m;
}

int32_t ColonneValeurPeriode(TDateTime Fin, int32_t Position) {
  const int32_t i = IndiceExerciceDate(Fin);
  if (i == -1) return Position;
  // Index 0 alone cannot tell a date after the closing from one inside the current exercise.
  // Column 10 keeps such an amount apart from EC_V0.
  if (i == 0 && Fin > FinExercice()) return 10;
  return i;
}

void EnregistrerValeursForcees(TGenerationES& G, const std::vector<TChampForce>& Champs,
                               const std::vector<TCalculForce>& Calculs) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  TKELTable& ec = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  const TPeriodes periodes = G.Periodes();
  for (const TChampForce& c : Champs) {
    if (!c.Modifie) continue;
    const bool texte = c.Champ == "TEXTE";
    std::string stat;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT * FROM TMP_REGROUP WHERE REG_CODE = " + Lit(c.Cle));
      if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non calculé !", c.Cle));
      stat = Trim(q->FieldByName("EXTRA_COMPTABLE").AsString());
      // Without an extra-accounting code there is no key to store under, so the field is passed
      // over in silence; neither EXTRA_COMPTABLE nor the engine is touched for it.
      if (stat.empty()) continue;
      int32_t position = 0;
      if (c.Champ != "N" && !texte) {
        if (c.Champ.rfind("N-", 0) != 0) throw EGestion(Format("Format de colonne incorrect (%s) !", c.Champ));
        position = StrToInt(c.Champ.substr(2, 1));
        // "N-3" gives position 3. "N-7" is brought back to 0 only to keep the index inside the
        // periods; the name search below then finds no match and raises.
        if (position > 4) position = 0;
      }
      const TDateTime fin = periodes[static_cast<size_t>(position)].Fin;
      if (!(fin > 0)) continue;
      const int32_t mois = MoisCleValeurForcee(fin);
      TKELTable* reg = DataModuleBDDPlaq().TrouverTableRegroupement(c.Cle);
      if (reg == nullptr) throw EGestion(Format("Paramétrage du regroupement \"%s\" non trouvé !", c.Cle));
      const TField& repriseReg = reg->FieldByName("REG_REPRISE");
      const bool reprise = !repriseReg.IsNull() && repriseReg.AsBoolean();
      int32_t colonne = -1;
      if (!texte) {
        // Comparing with the five known names both finds the EC_V column and validates the name,
        // which is later written into the UPDATE between brackets, where it cannot be quoted.
        // "N-2" matches at k = 2 and takes the end of the third period.
        for (int32_t k = 0; k < 5 && colonne < 0; ++k) {
          const std::string nom = k == 0 ? std::string("N") : "N-" + std::to_string(k);
          if (nom == c.Champ || (k == 0 && c.Champ == "N-0")) colonne = ColonneValeurPeriode(periodes[static_cast<size_t>(k)].Fin, k);
        }
        if (colonne < 0) throw EGestion(Format("Nom du champ de fusion incorrect (%s) !", c.Champ));
      }
      // "N-0" names the current exercise's column.
      const std::string nomColonne = c.Champ == "N-0" ? std::string("N") : c.Champ;
      TField& f = q->FieldByName(nomColonne);
      std::string valeurTexte;
      Currency montant;
      bool vide = f.IsNull();
      if (texte) {
        valeurTexte = f.AsString();
      } else if (!vide) {
        montant = f.AsCurrency();
        const char monnaie = MonnaieExercice(colonne == 10 ? 0 : colonne);
        // Conversion needs a known exercise currency that differs from the run's. NonConvertible
        // comes last because it queries the bases, which the two cheap tests often spare.
        if (monnaie != G.Monnaie() && monnaie != '\0' && !NonConvertible(stat)) montant = ConvertirMontantMonnaie(monnaie, montant);
      }
      // One row per code and month carries the columns of several exercises. An existing row is
      // therefore edited, so that its other EC_V columns survive, and only a new one has them
      // cleared.
      if (!ec.FindKey({Variant(stat), Variant(mois)})) {
        ec.Append();
        ec.FieldByName("EC_CODE").SetAsString(stat);
        ec.FieldByName("EC_MOIS").SetAsInteger(mois);
        for (int32_t k = 0; k <= 10; ++k)
          if (TField* v = ec.FindField("EC_V" + std::to_string(k))) v->Clear();
      } else {
        ec.Edit();
      }
      if (TField* r = ec.FindField("EC_REPRISE")) r->SetAsBoolean(reprise);
      if (texte) {
        ec.FieldByName("EC_LIB").SetAsString(valeurTexte);
        G.AjouterListeRubStat(c.Champ + ";" + c.Cle);
      } else {
        TField& v = ec.FieldByName("EC_V" + std::to_string(colonne));
        if (vide)
          v.Clear();
        else
          v.SetAsCurrency(montant);
      }
      // The dossier's row is posted before the engine and TMP_REGROUP are brought into line, so a
      // failure in those two steps leaves the stored value in place.
      ec.Post();
      if (!texte) G.MAJRegroupCalc(nomColonne + ";" + c.Cle, true, montant);
      // The typed grouping is excluded because the window has already saved its own row; the
      // others sharing the code would otherwise keep their earlier value until the next run.
      KELBdd::ExecuterSQL(temp, Format("UPDATE TMP_REGROUP SET [%s] = %s WHERE (EXTRA_COMPTABLE = %s) AND (REG_CODE <> %s)",
                                       nomColonne, texte ? Lit(valeurTexte) : vide ? std::string("NULL") : KELValSQL::Monnaie(montant),
                                       Lit(stat), Lit(c.Cle)));
    }
  }
  // Reached only when the loop over the fields ended without an exception: a rejected field also
  // leaves the calculations unapplied.
  for (const TCalculForce& c : Calculs)
    G.MAJRegroupCalc(c.Reponse + ";" + c.Cle, false, Currency::DepuisDouble(c.Valeur));
}

bool AnnulerValeursForcees(TGenerationES& G, const TStringList& ZonesAnnulees, bool ToutModifier) {
  if (ZonesAnnulees.empty()) {
    if (!ToutModifier) return false;
    G.Executer();
    return true;
  }
  // All cancelled keys share this month, taken from the end of period 1 by the same rule as when a
  // value is stored, so that the DELETE meets the row written then.
  const int32_t mois = MoisCleValeurForcee(G.Periodes()[0].Fin);
  for (const std::string& cle : ZonesAnnulees) {
    std::string stat, formule;
    G.FormuleRegroupement(cle, stat, formule, false);
    if (stat.empty()) continue;
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM EXTRA_COMPTABLE WHERE (EC_CODE = %s) AND (EC_MOIS = %d)", Lit(stat), mois));
  }
  // The rows were deleted by SQL, past the open table. It is refreshed before the engine runs, so
  // that the run does not start from rows that are gone.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  G.Executer();
  return true;
}

void AjouterZoneAnnulee(TStringList& ZonesAnnulees, const std::string& Cle) {
  // The binary search needs the list sorted, and inserting at the point found keeps it so: "B"
  // goes between "A" and "C". Filling the list another way would break the duplicate test.
  const auto p = std::lower_bound(ZonesAnnulees.begin(), ZonesAnnulees.end(), Cle);
  if (p == ZonesAnnulees.end() || *p != Cle) ZonesAnnulees.insert(p, Cle);
}

void RetirerZoneAnnulee(TStringList& ZonesAnnulees, const std::string& Cle) {
  ZonesAnnulees.erase(std::remove(ZonesAnnulees.begin(), ZonesAnnulees.end(), Cle), ZonesAnnulees.end());
}

void AffilierChampForce(TCRubrique& Champ, bool ToutModifier, const std::set<std::string>& ListeRubStat) {
  constexpr TColor Jaune = 0x00FFFF;
  if (ToutModifier && Champ.NiveauTab == ntInter) {
    Champ.NiveauTab = ntModif;
    Champ.Transparent = false;
    Champ.SetColor(12571565);
  }
  // Tested after the total-modification colour, so a field that is both unlocked and holding a
  // stored value ends up yellow.
  if (ListeRubStat.count(Champ.Code()) != 0) {
    Champ.Transparent = false;
    Champ.SetColor(Jaune);
  }
  Champ.CouleurModif = Jaune;
}

std::string IndicationChampForce(const std::string& Cle) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(Cle);
  return t == nullptr ? std::string() : t->FieldByName("REG_LIB").AsString();
}

void PreparerDetailCalcul(TGenerationED& ED, const std::string& CodeEtat, const std::string& Cle) {
  TKELTable* etat = DataModuleBDDPlaq().TrouverTableEtat(CodeEtat);
  if (etat == nullptr) throw EGestion(Format("Etat \"%s\" non trouvé !", CodeEtat));
  // The settings and the single-entry grouping list come before CreationTable and Executer, which
  // work from them. Assigning the list drops the groupings of a previous detail.
  ED.ComptesEnDouble = false;
  ED.FNbAnnees = etat->FieldByName("ETA_AN").AsInteger();
  ED.FListeRegroup = {"2;;" + Cle};
  ED.CreationTable();
  ED.Executer();
}

// ---- Total modification ---------------------------------------------------------------------------------------

std::string TModeModificationTotale::Empreinte(const std::string& MotDePasse) {
  unsigned char condense[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  // EVP_Digest returns 1 on success; any other result raises, so a half-filled buffer is never
  // encoded.
  if (EVP_Digest(MotDePasse.data(), MotDePasse.size(), condense, &taille, EVP_sha256(), nullptr) != 1)
    throw EGestion("Empreinte du mot de passe impossible !");
  return CryptageAES::Base64_Encode(std::vector<uint8_t>(condense, condense + taille));
}

std::string TModeModificationTotale::EmpreinteAttendue() {
  return Trim(KELRegistre::Lire(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "EmpreinteModificationTotale"));
}

bool TModeModificationTotale::Deverrouiller(const std::string& MotDePasse) {
  const std::string attendue = EmpreinteAttendue();
  if (attendue.empty() || UpperCase(Empreinte(MotDePasse)) != UpperCase(attendue)) return false;
  // The same password switches the mode on and off: a second right entry locks the fields again.
  FActif = !FActif;
  return true;
}

std::string TModeModificationTotale::Titre() const {
  return FActif ? "Choix enchaînement (*** MODIFICATION TOTALE AUTORISEE ***)" : "Choix enchaînement";
}

}  // namespace kel
