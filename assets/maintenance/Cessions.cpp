// The rules of the disposals entry (see Cessions.h).
#include "assets/maintenance/Cessions.h"

#include <cmath>
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/deductions/PartsSocialesDPI.h"

namespace kel {

namespace {

constexpr const char* AliasImmo = "DB_D_IMMO";

// The rules compute in double; Quatre then brings each quotient back to four decimals, while
// Arrondi rounds to amount decimals and serves only to compare two amounts.
double Reel(Currency C) { return C.EnDouble(); }
Currency Quatre(double V) { return KELFormater::ArrondiDecimal(Currency::DepuisDouble(V), 4); }
Currency Arrondi(Currency C) { return KELFormater::ArrondiMonnetaire(C); }

// The amount typed, in the asset's currency.
Currency MontantDevise(const TImmoSortie& Immo, const TSaisieSortie& Saisie) {
  // An amount already in the asset's currency is kept as typed, so no conversion rounding touches
  // it. Otherwise the disposal's own date goes with the conversion.
  if (Saisie.MonnaieCession == Immo.Monnaie) return Saisie.Montant;
  return ConvertirFrancEuro(Immo.Monnaie, Saisie.Montant, Saisie.Date);
}

// The value a disposal takes out (step 5 of the checks), the divisors known not to be 0.
Currency ValeurSortie(const TImmoSortie& Immo, const TSaisieSortie& Saisie) {
  // All three kinds lead to one value in the asset's currency. For an asset worth 1000 with a
  // quantity of 4, 'Q' with 1 gives 1000 * 1 / 4 = 250, 'P' with 25 gives 1000 / 100 * 25 = 250,
  // and 'V' with 250 is that value itself.
  switch (Saisie.Code) {
    case 'Q': return Quatre(Reel(Immo.Valeur) * Reel(Saisie.Montant) / Reel(Immo.Quantite));
    case 'V': return Quatre(Reel(MontantDevise(Immo, Saisie)));
    case 'P': return Quatre(Reel(Immo.Valeur) / 100.0 * Reel(Saisie.Montant));
    default: return Currency();
  }
}

void MettreAJourPartsDPI(const std::string& ImNum) {
  // Without the "RDPI" right the shares are left as they are, and the save or deletion that called
  // this still stands.
  if (AutoriserFonction("RDPI")) MAJPartsSocialesDPI(ImNum);
}

}  // namespace

TImmoSortie LireImmoSortie(const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo,
      "SELECT IM_NUM, IM_LIB, IM_NPCI, IM_STRUCT, IM_MONNAIE, IM_DATE, IM_VAL, IM_QTE, IM_STRUCT_TYPE, TVTS_CODE "
      "FROM IMMOBILISATIONS WHERE IM_NUM = :NUM",
      false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  // The reads below need a current row, so an unknown number stops here instead of giving an empty
  // asset.
  if (q->Eof()) throw EGestion(Format("Erreur l'immobilisation \"%s\" n'existe pas !", ImNum));
  TImmoSortie i;
  i.ImNum = q->FieldByName("IM_NUM").AsString();
  i.Lib = q->FieldByName("IM_LIB").AsString();
  i.Npci = q->FieldByName("IM_NPCI").AsString();
  i.ImStruct = q->FieldByName("IM_STRUCT").AsString();
  // Any stored text other than "F", an empty one included, counts as 'E', so the comparison in
  // MontantDevise only ever meets two letters on this side.
  i.Monnaie = q->FieldByName("IM_MONNAIE").AsString() == "F" ? 'F' : 'E';
  // The time of day is dropped so that a disposal on the day of acquisition is not taken as
  // earlier. A missing date becomes 0, which no accepted disposal date precedes.
  i.Date = q->FieldByName("IM_DATE").IsNull() ? 0 : std::floor(q->FieldByName("IM_DATE").AsDateTime());
  i.Valeur = q->FieldByName("IM_VAL").AsCurrency();
  i.Quantite = KELFormater::ArrondiMonnetaire(q->FieldByName("IM_QTE").AsFloat());
  i.Structure = q->FieldByName("IM_STRUCT_TYPE").AsBoolean();
  // 0 stands for no vehicle; EnregistrerSortie tests it before touching the vehicle record.
  i.CodeVehicule = q->FieldByName("TVTS_CODE").IsNull() ? 0 : q->FieldByName("TVTS_CODE").AsInteger();
  return i;
}

bool CreationSortiePossible(const std::string& ImNum) {
  if (QuantiteRestanteApresCessions(ImNum) > Currency()) return true;
  Information("Création impossible !\r\n(quantité restante = 0)");
  return false;
}

Currency MontantPropose(const std::string& ImNum) { return QuantiteRestanteApresCessions(ImNum); }

Currency QuantiteSortie(const TImmoSortie& Immo, const TSaisieSortie& Saisie) {
  // Mirrors ValeurSortie on the quantity side. With a quantity of 4 and a value of 1000, 'V' with
  // 250 gives 4 * 250 / 1000 = 1 and 'P' with 25 gives 4 * 25 / 100 = 1, the same as typing 1
  // under 'Q'.
  switch (Saisie.Code) {
    case 'Q': return Saisie.Montant;
    case 'V': return Quatre(Reel(Immo.Quantite) * Reel(MontantDevise(Immo, Saisie)) / Reel(Immo.Valeur));
    case 'P': return Quatre(Reel(Immo.Quantite) * Reel(Saisie.Montant) / 100.0);
    default: return Currency();
  }
}

TControleSortie ControlerSortie(const TImmoSortie& Immo, const TSaisieSortie& Saisie, const TQuestion& Question) {
  // Accepte starts false, so every early return below is a refusal; a return before the value is
  // computed also leaves the amounts at zero.
  TControleSortie r;
  // Without its kind the disposal takes out nothing (and the list's closing would delete it); without sale or
  // scrapping chosen nothing says which it is.
  if (Saisie.Code != 'Q' && Saisie.Code != 'V' && Saisie.Code != 'P') {
    Avertissement("Veuillez choisir le type de sortie : quantité, valeur ou pourcentage.");
    r.Focus = csType;
    return r;
  }
  if (Saisie.TypeCession != 'V' && Saisie.TypeCession != 'M') {
    Avertissement("Veuillez indiquer s'il s'agit d'une vente ou d'une mise au rebut.");
    r.Focus = csType;
    return r;
  }
  if (Saisie.Date <= 0) {
    Avertissement("La date de sortie doit être renseignée.");
    r.Focus = csDate;
    return r;
  }
  // Compared by whole days, as Immo.Date is; EnregistrerSortie drops the time in the same way when
  // it stores the date.
  const TDateTime date = std::floor(Saisie.Date);
  if (date < Immo.Date) {
    Avertissement("La date saisie est antérieure à la date d'acquisition de l'immobilisation.\r\nVeuillez la modifier.");
    r.Focus = csDate;
    return r;
  }
  bool refusee = false;
  if (date < DebutExercice()) {
    // The later checks still run and may add their own messages.
    Avertissement("La date saisie ne peut être antérieure à la date de début d'exercice !");
    // Remembered instead of returned, so the amounts are still computed; the end of the method
    // turns it into a refusal.
    refusee = true;
  } else if (date > FinExercice() && !Question("La date Saisie est postérieure à la date de fin d'exercice.\r\nEtes-vous sûr?")) {
    r.Focus = csDate;
    return r;
  }
  // Kept from dividing by nothing: the share of an asset without quantity or value has no meaning.
  if ((Saisie.Code == 'Q' && Immo.Quantite == Currency()) || (Saisie.Code == 'V' && Immo.Valeur == Currency()) ||
      (Saisie.Code == 'P' && Immo.Quantite == Currency())) {
    // For 'Q' and 'P' the quantity is what was found null. For 'V' the message about the value
    // appears unless the quantity is null as well.
    Avertissement(Immo.Quantite == Currency()
                      ? "La quantité de l'immobilisation est nulle : la sortie ne peut pas être calculée."
                      : "La valeur de l'immobilisation est nulle : la sortie ne peut pas être calculée.");
    r.Focus = csMontant;
    return r;
  }
  r.Valeur = ValeurSortie(Immo, Saisie);
  // CeNum tells the calculation which disposal is being edited, -1 for a new one, because Restant
  // is the value left before this disposal.
  r.Restant = ValeurRestanteApresCessions(Immo.ImNum, Saisie.CeNum);
  if (r.Restant < Currency()) {
    Avertissement("La quantité restante est inférieure à zero.");
    return r;
  }
  // A structure that still has components may be taken out in part but not down to zero. The
  // components are counted only once the first two conditions hold.
  if (r.Restant - r.Valeur == Currency() && Immo.Structure && NbComposantsStructure(Immo.ImStruct, true) > 0) {
    Avertissement("Impossible de sortir complètement une immobilisation comportant des composants");
    r.Focus = csMontant;
    return r;
  }
  // Both sides are rounded so that a remainder of the four-decimal division does not refuse a last
  // disposal. Taking 1 of 3 from a value of 200 gives 66.6667; against 66.6666 left, both read
  // 66.67 at two decimals and the disposal passes.
  if (Arrondi(r.Valeur) > Arrondi(r.Restant)) {
    const char* cause = Saisie.Code == 'Q'   ? "la quantité saisie est trop grande. Veuillez la modifier."
                        : Saisie.Code == 'V' ? "la valeur saisie est trop grande. Veuillez la modifier."
                                             : "le pourcentage saisi est trop grand. Veuillez le modifier.";
    Avertissement(Format("Par rapport à la valeur d'actifs restant à sortir, %s", std::string(cause)) +
                  "\r\nSolution préconisée: Modifier la sortie de façon à l'effectuer en valeur pour la valeur "
                  "d'actif restant à sortir.");
    r.Focus = csMontant;
    return r;
  }
  r.Quantite = QuantiteSortie(Immo, Saisie);
  // A date before the exercise reaches this point with its value and quantity filled in, yet stays
  // refused with the focus on the date.
  r.Accepte = !refusee;
  if (refusee) r.Focus = csDate;
  return r;
}

int32_t EnregistrerSortie(const TImmoSortie& Immo, const TSaisieSortie& Saisie, const TControleSortie& Controle) {
  // Only the flag is tested, so Controle must come from a check of this same Immo and Saisie; its
  // quantity and amounts are used below as they are.
  if (!Controle.Accepte) throw EGestion("La sortie n'a pas passé les contrôles : elle n'est pas enregistrée.");
  TKELTable& t = *DataModuleBDDImmo().TableCESSIONS();
  if (!t.Active()) t.Open();
  if (Saisie.CeNum >= 0) {
    // The edit applies to the row the shared table stands on, so a number not found must throw
    // before EditerEnreg, or another disposal would be overwritten.
    if (!t.Locate("CE_NUM", {Variant(Saisie.CeNum)}, {}))
      throw EGestion(Format("La sortie %d n'existe plus.", static_cast<int>(Saisie.CeNum)));
    KELBdd::EditerEnreg(t);
  } else {
    KELBdd::AjouterEnreg(t);
    // Set on insertion only: editing a disposal never moves it to another asset.
    t.FieldByName("IM_NUM").SetAsString(Immo.ImNum);
  }
  t.FieldByName("CE_CODE").SetAsString(std::string(1, Saisie.Code));
  t.FieldByName("CE_CESSION").SetAsCurrency(Saisie.Montant);
  t.FieldByName("CE_DEJ_CED").SetAsCurrency(Controle.Quantite);
  t.FieldByName("CE_DATE").SetAsDateTime(std::floor(Saisie.Date));
  t.FieldByName("CE_VAL_VENT").SetAsCurrency(Saisie.ValeurVente);
  t.FieldByName("CE_MON_VAL_VENT").SetAsString(std::string(1, Saisie.MonnaieVente));
  t.FieldByName("CE_MON_CESSION").SetAsString(std::string(1, Saisie.MonnaieCession));
  t.FieldByName("CE_TYPE_CESSION").SetAsString(std::string(1, Saisie.TypeCession));
  t.FieldByName("CE_CODE_AMORT").SetAsBoolean(Saisie.AmortirAnneeSortie);
  KELBdd::ValiderOuAnnulerEnreg(t);
  // Read from the row once it is posted, since a new disposal has no number in Saisie.
  const int32_t ceNum = t.FieldByName("CE_NUM").AsInteger();
  MettreAJourPartsDPI(Immo.ImNum);
  // A partial disposal leaves the vehicle's exit date alone: with 250 left, taking out 100 writes
  // nothing here, taking out 250 does.
  if (AppliEnCours().count(aORI) != 0 && Controle.Restant - Controle.Valeur == Currency() && Immo.CodeVehicule != 0) {
    // The date is the checked disposal date, written as a literal as every store reads it.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        "UPDATE TVTS SET TVTS_SOR1 = " + KELValSQLJet::Instance().LaDate(std::floor(Saisie.Date)) +
            " WHERE TVTS_CODE = :CODE",
        false);
    q->ParamByName("CODE").SetAsInteger(Immo.CodeVehicule);
    q->ExecSQL();
  }
  return ceNum;
}

bool SuppressionSortiePossible(const TImmoSortie& Immo) {
  // A structure's own disposals can always be deleted; StructureTotalementCedee is asked only for
  // an asset that is not a structure.
  if (Immo.Structure || !StructureTotalementCedee(Immo.ImStruct)) return true;
  Avertissement("Impossible de supprimer une sortie d'un composant dont la structure est elle même sortie complètement");
  return false;
}

void SupprimerSortie(const TImmoSortie& Immo, int32_t CeNum) {
  // Both keys must match, so a disposal number that belongs to another asset deletes nothing.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasImmo, "DELETE FROM CESSION WHERE CE_NUM = :NUM AND IM_NUM = :IMMO", false);
  q->ParamByName("NUM").SetAsInteger(CeNum);
  q->ParamByName("IMMO").SetAsString(Immo.ImNum);
  q->ExecSQL();
  // The SQL went around the shared table, which would otherwise keep showing the deleted row.
  KELBdd::RafraichirTables({DataModuleBDDImmo().TableCESSIONS()});
  MettreAJourPartsDPI(Immo.ImNum);
}

int32_t PurgerSortiesIncompletes() {
  // A letter left empty is missing as a null one is (a store may keep an unset text as empty). A row that records
  // an exit (its date, quantity, amount and currencies) stays without its kind of exit or its mode: the disposals
  // of an IM file have neither, and every one of them, of every asset, would go with the closing of a list.
  const std::string incompletes =
      " FROM CESSION WHERE CE_DEJ_CED IS NULL OR CE_DEJ_CED = 0 OR CE_DATE IS NULL OR CE_MON_VAL_VENT IS NULL OR "
      "CE_MON_VAL_VENT = '' OR CE_MON_CESSION IS NULL OR CE_MON_CESSION = '' OR CE_CESSION IS NULL OR CE_CESSION = 0";
  // The count and the deletion share one condition, so the number returned is that of the rows
  // selected for deletion; at 0 neither the deletion nor the refresh runs.
  const int32_t n = KELBdd::CompterNbEnregRequete(AliasImmo, "SELECT CE_NUM" + incompletes);
  if (n > 0) {
    KELBdd::ExecuterSQL(AliasImmo, "DELETE" + incompletes);
    KELBdd::RafraichirTables({DataModuleBDDImmo().TableCESSIONS()});
  }
  return n;
}

// "V" means a value here but a sale in LibelleTypeSortie, so the two columns must not be swapped.
// An empty code gives "N/R" in both.
std::string LibelleModeSortie(const std::string& Code) {
  if (Code == "Q") return "Quantité";
  if (Code == "V") return "Valeur";
  if (Code == "P") return "Pourcentage";
  return "N/R";
}

std::string LibelleTypeSortie(const std::string& Code) {
  if (Code == "V") return "Vente";
  if (Code == "M") return "Mise au rebut";
  return "N/R";
}

}  // namespace kel
