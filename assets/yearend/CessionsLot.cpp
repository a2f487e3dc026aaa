// The rules of the batch disposals (see CessionsLot.h).
#include "assets/yearend/CessionsLot.h"
#include "assets/yearend/OutilsCloture.h"

#include <cmath>
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Prepares and writes a batch of asset disposals. ChargerCessionsLot lists the assets with a
// quantity left and proposes each one whole at its net book value; the ticks and amounts chosen
// are then held in the lines. EnregistrerCessionsLot turns the ticked lines into CESSION rows
// without testing them again, so the Controler functions must be called first. Structures and
// components are tied by ImStruct and Structure, which the load fills and the tick functions rely
// on.
double Reel(Currency C) { return C.EnDouble(); }
Currency Quatre(double V) { return KELFormater::ArrondiDecimal(Currency::DepuisDouble(V), 4); }

const TLigneCessionLot* Ligne(const std::vector<TLigneCessionLot>& Lignes, const std::string& ImNum) {
  for (const TLigneCessionLot& l : Lignes)
    if (l.ImNum == ImNum) return &l;
  return nullptr;
}

// Relies on the load giving an asset with an empty IM_STRUCT its own number; otherwise it would
// count as a component.
bool EstComposant(const TLigneCessionLot& L) { return L.ImStruct != L.ImNum; }

// The component's structure is listed and ticked.
bool StructureCochee(const std::vector<TLigneCessionLot>& Lignes, const TLigneCessionLot& Composant) {
  const TLigneCessionLot* s = Ligne(Lignes, Composant.ImStruct);
  // Structure equals the line's own number only after the load has found a listed component for
  // it.
  return s != nullptr && s->Coche && s->Structure == s->ImNum;
}

}  // namespace

Currency ValeurNetteComptable(const std::string& ImNum, TDateTime Date) {
  // A table of its own: the module's shared table stays where its users left it.
  std::unique_ptr<TKELTable> table = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
  if (!table->FindKey({Variant(ImNum)})) return Currency();
  TCalculImmo calcul(ImNum, Date, MonnaieDossier(), false, 2, true, false, false, 40);
  // The calculation works on this table, which FindKey has placed on the asset's record. The table
  // is declared first so that it outlives calcul.
  calcul.SetDataSet(table.get());
  calcul.Executer();
  const TEnregImmo& f = calcul.ImmoFiscal();
  Currency dotation;
  // Without any allowance the year's part stays 0. A base of 1000 with 300 cumulated and an
  // allowance of 100 gives 600.
  if (f.Dotation.Count() > 1 && RevisionApresFinExercice())
    dotation = f.Dotation.LMontants(1);
  else if (f.Dotation.Count() > 0)
    dotation = f.Dotation.LMontants(0);
  return f.BaseOrigine - (f.AmpraGlobal + dotation);
}

std::vector<TLigneCessionLot> ChargerCessionsLot(TDateTime Date, TAttente* Attente) {
  std::vector<TLigneCessionLot> lignes;
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
  if (Attente != nullptr) Attente->SetValeurMax(t->RecordCount());
  for (t->First(); !t->Eof(); t->Next()) {
    // Advanced before the filter, so that skipped assets count too and the position reaches
    // RecordCount.
    if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
    const std::string num = t->FieldByName("IM_NUM").AsString();
    if (QuantiteRestanteApresCessions(num) <= Currency()) continue;
    TLigneCessionLot l;
    l.ImNum = num;
    l.Lib = t->FieldByName("IM_LIB").AsString();
    l.Npci = t->FieldByName("IM_NPCI").AsString();
    l.ImStruct = t->FieldByName("IM_STRUCT").AsString();
    if (l.ImStruct.empty()) l.ImStruct = num;
    l.Valeur = t->FieldByName("IM_VAL").AsCurrency();
    l.Quantite = KELFormater::ArrondiMonnetaire(t->FieldByName("IM_QTE").AsFloat());
    l.QteRestante = QuantiteRestante(num);
    l.Montant = l.QteRestante;
    // Each call opens a table and runs a full calculation, so it comes after the filter on the
    // remaining quantity.
    l.ValeurVente = ValeurNetteComptable(num, Date);
    if (EstComposant(l)) l.Structure = l.ImStruct;
    lignes.push_back(std::move(l));
  }
  // A structure shows its own number once one of its components is listed, so that it is recognised.
  for (const TLigneCessionLot& c : lignes) {
    if (!EstComposant(c)) continue;
    // A second pass, since a structure may stand before or after its components in the table. One
    // with no component listed keeps an empty Structure.
    for (TLigneCessionLot& s : lignes)
      if (s.ImNum == c.ImStruct) s.Structure = s.ImNum;
  }
  return lignes;
}

Currency QuantiteEquivalente(const TLigneCessionLot& Ligne, char Code, Currency Montant) {
  switch (Code) {
    case 'V':
      // An asset without value has no share to read a value by: the amount counts as the whole rest and more.
      if (Ligne.Valeur == Currency()) return Ligne.QteRestante + Montant;
      // With 4 units left and a value of 1000, an amount of 250 takes out 250 × 4 ÷ 1000 = 1 unit.
      return Quatre(Reel(Montant) * Reel(Ligne.QteRestante) / Reel(Ligne.Valeur));
    case 'P': return Quatre(Reel(Ligne.QteRestante) * Reel(Montant) / 100.0);
    default: return Montant;
  }
}

// Only the row's kind, remaining quantity and value are read. Its own Montant is neither used nor
// set, so the caller has to store the accepted amount.
bool ControlerMontantCessionLot(const TLigneCessionLot& Ligne, const std::string& Texte) {
  const std::string texte = Trim(Texte);
  if (texte.empty()) {
    Avertissement("Aucune quantité n'a été saisie");
    return false;
  }
  Currency montant;
  if (!LireMontantSaisi(texte, montant)) {
    Avertissement("La quantité saisie n'est pas un nombre.");
    return false;
  }
  if (montant < Currency()) {
    Avertissement("La quantité saisie est inférieure à zéro");
    return false;
  }
  if (montant == Currency()) {
    Avertissement("La quantité saisie ne peut être à zéro");
    return false;
  }
  const char* cause = nullptr;
  if (Ligne.Code == 'V') {
    // 1200 on a value of 1000 with 4 left gives 4.8, above 4, and is refused. For an asset of
    // value 0 every amount is refused, since the result is then always over the rest.
    if (QuantiteEquivalente(Ligne, 'V', montant) > Ligne.QteRestante)
      cause = "la valeur saisie est trop grande. Veuillez la modifier.";
  } else if (Ligne.Code == 'P') {
    if (QuantiteEquivalente(Ligne, 'P', montant) > Ligne.QteRestante)
      cause = "le pourcentage saisi est trop grand. Veuillez le modifier.";
  } else if (montant > Ligne.QteRestante) {
    cause = "la quantité à sortir ne peut pas être supérieure à la quantité restante";
  }
  if (cause == nullptr) return true;
  Avertissement(Format("Par rapport à la valeur d'actif restant à sortir, %s", std::string(cause)) +
                "\r\nSolution préconisée: Modifier la sortie de façon à l'effectuer en valeur pour la valeur "
                "d'actif restant à sortir.");
  return false;
}

bool ControlerDateCessionLot(TDateTime Date, const TQuestion& Question) {
  if (Date <= 0) {
    Avertissement("La date saisie n'est pas valide.");
    return false;
  }
  // The time is dropped, so an exit late on the last day is not taken as later than the exercise.
  const TDateTime date = std::floor(Date);
  if (date < DebutExercice()) {
    Avertissement("La date saisie ne peut être antérieure à la date de début d'exercice !");
    return false;
  }
  if (date > FinExercice())
    return Question("La date saisie est postérieure à la date de fin d'exercice.\r\nEtes-vous sûr?");
  return true;
}

std::vector<std::string> VerifierStructures(const std::vector<TLigneCessionLot>& Lignes) {
  std::vector<std::string> rapport;
  std::string precedente;
  bool premiere = true;
  for (const TLigneCessionLot& c : Lignes) {
    if (!EstComposant(c) || c.Coche || !StructureCochee(Lignes, c)) continue;
    // The heading is written when the structure differs from the one last reported, so components
    // scattered in the list can bring it back.
    if (premiere || c.ImStruct != precedente)
      rapport.push_back("Vous avez cochez la structure suivante : " + c.ImStruct + " " + c.Lib +
                        " mais pas l'un de ses composants ci-dessous :");
    rapport.push_back("- " + c.ImNum + " " + c.Lib);
    precedente = c.ImStruct;
    premiere = false;
  }
  return rapport;
}

// Call VerifierStructures first when its report is wanted, since the components ticked here drop
// out of it. Their amounts are left as they are.
void CocherComposants(std::vector<TLigneCessionLot>& Lignes) {
  for (TLigneCessionLot& c : Lignes)
    if (EstComposant(c) && !c.Coche && StructureCochee(Lignes, c)) c.Coche = true;
}

int EnregistrerCessionsLot(const std::vector<TLigneCessionLot>& Lignes, TDateTime Date) {
  TKELTable& t = *DataModuleBDDImmo().TableCESSIONS();
  if (!t.Active()) t.Open();
  int n = 0;
  for (const TLigneCessionLot& l : Lignes) {
    if (!l.Coche) continue;
    KELBdd::AjouterEnreg(t);
    t.FieldByName("IM_NUM").SetAsString(l.ImNum);
    // Both figures are kept: 25 percent of 4 units stores 1 in CE_DEJ_CED and 25 in CE_CESSION.
    t.FieldByName("CE_DEJ_CED").SetAsCurrency(QuantiteEquivalente(l, l.Code, l.Montant));
    t.FieldByName("CE_DATE").SetAsDateTime(std::floor(Date));
    t.FieldByName("CE_CESSION").SetAsCurrency(l.Montant);
    t.FieldByName("CE_CODE").SetAsString(std::string(1, l.Code));
    t.FieldByName("CE_VAL_VENT").SetAsCurrency(l.TypeCession == 'M' ? Currency() : l.ValeurVente);
    t.FieldByName("CE_TYPE_CESSION").SetAsString(std::string(1, l.TypeCession));
    t.FieldByName("CE_CODE_AMORT").SetAsBoolean(l.Amortir);
    t.FieldByName("CE_MON_VAL_VENT").SetAsString("E");
    t.FieldByName("CE_MON_CESSION").SetAsString("E");
    // Each row is posted by itself before it is counted, so an error here leaves it out of n.
    KELBdd::ValiderOuAnnulerEnreg(t);
    ++n;
  }
  return n;
}

}  // namespace kel
