// The allocation of the year's result (see AffectationResultat.h).
#include "yearend/partners/AffectationResultat.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "dossier/DataModuleBDDCommun.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableExtraComptable.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/partners/CalculDividende.h"

namespace kel {

namespace {

// Alias of the database that holds the allocation's own tables: AFFECT_RESULTAT for the amounts by
// account, AFFECT_RESULTAT_DET for the comments, AR_PARAM for the date, journal and accounts.
const char* const AliasRevision = "DB_D_REVISION";
const char* const AliasTemp = "DB_TEMP";

// Tells an amount that was not entered from an amount of zero. The difference carries through the
// whole calculation: an empty entry lets the calculated amount through, while a typed zero
// replaces it.
bool EstVideAR(Currency C) { return C == MontantNonRenseigne; }
// A NULL field becomes the empty marker, not zero, so a row without an entry stays recognisable
// after reading.
Currency MontantChampAR(const TField& F) { return F.IsNull() ? MontantNonRenseigne : Currency::DepuisDouble(F.AsFloat()); }
// Rounds after each addition so that long sums do not collect fractions of a cent. It does not
// test for the empty marker: callers turn an empty amount into zero first, or go through
// AjouterTotalAR.
Currency SommeAR(Currency A, Currency B) { return KELFormater::ArrondiMonnetaire(A + B); }
Currency AbsAR(Currency C) { return C < Currency() ? -C : C; }

int32_t AnneeDateAR(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// Adds V to a total that starts empty: the first value replaces the marker.
void AjouterTotalAR(Currency& Total, Currency V) { Total = EstVideAR(Total) ? V : SommeAR(Total, V); }

// Returns an empty string when the parameter table is closed or has no such field, so a caller
// cannot tell these cases from a parameter left blank.
std::string ParametreDossierAR(const std::string& Champ) {
  TKELTable* t = DataModuleBDDCompta().TablePARAMETRE();
  if (t == nullptr || !t->Active()) return std::string();
  const TField* f = t->FindField(Champ);
  return f == nullptr ? std::string() : f->AsString();
}

// A statement on a detail table: straight to the temporary database's engine (the table is not in its structure
// file, so the statement's tables could not be told).
void Temp(const std::string& Requete) {
  TKELDataBase* temp = TKELDataBase::ChercherDataBase(AliasTemp);
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  KELBdd::ExecuterSQL(*temp, Requete);
}

// An empty account stays empty. Padding it would turn an account that is not set into a string of
// zeros that looks like a real one.
std::string CompleteAR(const std::string& Compte) { return Compte.empty() ? Compte : CompleterZerosCompte(Compte); }

// The number written in characters 3 and 4 of a line reference ("AR4" 4, "AR11" 11); -1 when there is none.
int32_t NumeroReferenceAR(const std::string& Ref) {
  // At most two characters are taken, so the conversion cannot overflow. "AR4" gives "4" and
  // "AR11" gives "11"; "AR" alone, or "AR1x" with its letter, gives -1.
  const std::string n = Ref.size() > 2 ? Ref.substr(2, 2) : std::string();
  if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::stoi(n);
}

}  // namespace

// ---- Shared routines.

Currency TotalAffectResultat(const std::string& ARRef) {
  // The last argument, false, leaves the query closed so that its parameter can be set before
  // Open. Queries created without that argument are read at once.
  auto q = KELBdd::CreerRequete(AliasRevision, "SELECT AR_MT_SAIS FROM AFFECT_RESULTAT WHERE AR_REF = :REF", false);
  q->ParamByName("REF").SetAsString(ARRef);
  q->Open();
  // No line at all gives the empty marker, while lines whose amounts are NULL give zero.
  // ChargerMontantsAR relies on this: it skips its comparison on the marker and makes it on zero.
  if (q->Eof()) return MontantNonRenseigne;
  Currency total;
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("AR_MT_SAIS").IsNull()) total = SommeAR(total, Currency::DepuisDouble(q->FieldByName("AR_MT_SAIS").AsFloat()));
  return total;
}

int32_t DernierNumeroDetailAR(const std::string& NomTable) {
  // MAX over an empty table still returns one row, holding NULL; that case gives 0, and the first
  // row added by the callers is then numbered 1000.
  auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT MAX(VRE_NUM) AS NUM FROM %s", NomTable.c_str()));
  return q->Eof() || q->FieldByName("NUM").IsNull() ? 0 : q->FieldByName("NUM").AsInteger();
}

// Sums the calculated column alone, whatever was typed beside it. An empty table gives zero here,
// unlike TotalDetailAR, which gives the empty marker.
Currency TotalCalculeDetailAR(const std::string& NomTable) {
  auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT N FROM %s", NomTable.c_str()));
  Currency total;
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("N").IsNull()) total = SommeAR(total, Currency::DepuisDouble(q->FieldByName("N").AsFloat()));
  return total;
}

// On each row the typed amount wins over the calculated one, and N counts only when AvecCalcule is
// set. With the rows (N 100, typed 80) and (N 50, nothing typed), the total is 130 with
// AvecCalcule and 80 without. When no row contributes, the result stays the empty marker.
Currency TotalDetailAR(const std::string& NomTable, bool AvecCalcule) {
  auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT N, MT_SAISIE FROM %s", NomTable.c_str()));
  Currency total = MontantNonRenseigne;
  for (; !q->Eof(); q->Next()) {
    if (!q->FieldByName("MT_SAISIE").IsNull())
      AjouterTotalAR(total, Currency::DepuisDouble(q->FieldByName("MT_SAISIE").AsFloat()));
    else if (AvecCalcule && !q->FieldByName("N").IsNull())
      AjouterTotalAR(total, Currency::DepuisDouble(q->FieldByName("N").AsFloat()));
  }
  return total;
}

void ReporterAffectResultat(const std::string& RefDebut, const std::string& RefFin, const std::string& NomTable) {
  int32_t numero = DernierNumeroDetailAR(NomTable);
  // The references are compared as text, so a range from "AR1" to "AR4" would also take "AR10" to
  // "AR15". Passing the same reference at both ends selects exactly one row of the allocation.
  auto lignes = KELBdd::CreerRequete(
      AliasRevision, "SELECT AR_REF, AR_CPT, AR_LIB, AR_MT_SAIS FROM AFFECT_RESULTAT WHERE AR_REF BETWEEN :D AND :F", false);
  lignes->ParamByName("D").SetAsString(RefDebut);
  lignes->ParamByName("F").SetAsString(RefFin);
  lignes->Open();
  for (; !lignes->Eof(); lignes->Next()) {
    const std::string ref = lignes->FieldByName("AR_REF").AsString();
    const std::string cpt = lignes->FieldByName("AR_CPT").AsString();
    const Currency mt = MontantChampAR(lignes->FieldByName("AR_MT_SAIS"));
    int32_t vre = -1;
    Currency n;
    // A saved line is matched to a detail row by its account. A line without account cannot be
    // matched, so it gets a new row of its own, with its saved label.
    if (!cpt.empty()) {
      auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT VRE_NUM, N FROM %s WHERE COMPTE = :C", NomTable.c_str()), false);
      q->ParamByName("C").SetAsString(cpt);
      q->Open();
      if (!q->Eof()) {
        vre = q->FieldByName("VRE_NUM").AsInteger();
        n = q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
      }
    }
    const KELValSQL& lit = KELValSQLJet::Instance();
    if (vre < 0) {
      // New rows are numbered above the highest existing number in steps of 1000: after 3000 comes
      // 4000. Sorting by VRE_NUM therefore puts them after the rows already there.
      numero += 1000;
      vre = numero;
      Temp(Format("INSERT INTO %s (VRE_NUM, COMPTE, INTITULE) VALUES (%d, %s, %s)", NomTable.c_str(), vre, lit.Texte(cpt).c_str(),
                  lit.Texte(lignes->FieldByName("AR_LIB").AsString()).c_str()));
    }
    // For AR13, a saved amount equal to the calculated one is not copied into MT_SAISIE, so the
    // row goes on counting as calculated. With N at 500, a saved 500 leaves the column alone and a
    // saved 450 is written. The other references get their saved amount in every case, NULL
    // included.
    const bool poserMontant = ref != "AR13" || mt != n;
    const std::string montant =
        poserMontant ? "MT_SAISIE = " + (EstVideAR(mt) ? std::string("NULL") : lit.Reel(mt.EnDouble())) + ", " : std::string();
    Temp(Format("UPDATE %s SET %sAR_REF = %s WHERE VRE_NUM = %d", NomTable.c_str(), montant.c_str(), lit.Texte(ref).c_str(), vre));
  }
}

// Writes one cell of the extra-accounting row identified by code and month, creating the row if
// needed. The code must not be empty and the column must lie between 0 and 10, since the field
// name EC_V0 to EC_V10 is built from it. On an existing row the other columns keep their values.
void EcrireExtraComptableAR(const std::string& ECCode, int32_t Colonne, bool Vider, int32_t Mois, Currency Valeur) {
  if (ECCode.empty()) throw EGestion("Code extra-comptable non renseigné !");
  if (Colonne < 0 || Colonne > 10) throw EGestion(Format("Colonne extra-comptable invalide : %d", Colonne));
  TKELTable& t = TableExtraComptableComplete();
  if (t.FindKey({Variant(ECCode), Variant(Mois)})) {
    t.Edit();
  } else {
    t.Append();
    t.FieldByName("EC_CODE").SetAsString(ECCode);
    t.FieldByName("EC_MOIS").SetAsInteger(Mois);
    // A new row starts with its eleven value columns NULL, so the columns that are not written
    // here read as not entered and not as zero.
    for (int i = 0; i <= 10; ++i) t.FieldByName("EC_V" + std::to_string(i)).Clear();
  }
  TField& cellule = t.FieldByName("EC_V" + std::to_string(Colonne));
  // The empty marker must not reach the database as a number: it is stored as NULL, just like an
  // explicit request to clear the cell.
  if (Vider || EstVideAR(Valeur))
    cellule.Clear();
  else
    cellule.SetAsFloat(Valeur.EnDouble());
  t.Post();
}

// Adds a line without looking for an existing one with the same reference and account. Callers
// that want to replace lines delete them first, as EnregistrerDetailAR and
// RemplacerLigneDividendesAR do. An empty amount is written as NULL in the statement itself, which
// then has no :M parameter to set.
void AjouterAffectResultat(const std::string& ARRef, const std::string& Compte, const std::string& Libelle, Currency Montant) {
  const bool vide = EstVideAR(Montant);
  auto q = KELBdd::CreerRequete(AliasRevision,
                                vide ? "INSERT INTO AFFECT_RESULTAT (AR_REF, AR_CPT, AR_LIB, AR_MT_SAIS) VALUES (:R, :C, :L, NULL)"
                                     : "INSERT INTO AFFECT_RESULTAT (AR_REF, AR_CPT, AR_LIB, AR_MT_SAIS) VALUES (:R, :C, :L, :M)",
                                false);
  q->ParamByName("R").SetAsString(ARRef);
  q->ParamByName("C").SetAsString(Compte);
  q->ParamByName("L").SetAsString(Libelle);
  if (!vide) q->ParamByName("M").SetAsFloat(Montant.EnDouble());
  q->ExecSQL();
}

// Gives the month under which the grouping values are stored: 0 when there is no revision date or
// when it falls on the day the exercise ends, otherwise the calendar month. For an exercise ending
// on 31 December, a revision on 30 June gives 6 and one on 31 December gives 0.
int32_t MoisRevisionAR() {
  const TDateTime revision = DateRevision();
  if (revision == 0 || std::floor(revision) == std::floor(FinExercice())) return 0;
  int a = 0, m = 0, j = 0;
  DecodeDate(revision, a, m, j);
  return m;
}

// LireValeurRegroupement reads the same cell back: same derived code, column 0, same month. A
// change to one of the three must be made in both, or saved amounts will no longer be found.
// Values saved at one revision month are not seen from another.
void EcrireValeurRegroupement(const std::string& RegCode, Currency Montant) {
  EcrireExtraComptableAR(CodeStatRegroupement(RegCode), 0, EstVideAR(Montant), MoisRevisionAR(), Montant);
}

Currency LireValeurRegroupement(const std::string& RegCode) {
  return LireValeurExtraComptable(CodeStatRegroupement(RegCode), 0, MoisRevisionAR());
}

// ---- The allocation rows.

const std::array<ar::TRefRegroup, NbLignesAR> RefRegroupAR = {{
    {"AR_RAN_DEB", "AR1", ar::csCalcule, false, true},
    {"AR_RESULT_EXE", "AR2", ar::csCalcule, false, true},
    {"AR_RESULT_REP", "AR3", ar::csCalcule, false, true},
    {"AR_RESERVE_LEGAL", "AR4", ar::csCalculeEtSaisie, false, false},
    {"AR_RESERVE_STAT", "AR5", ar::csCalculeEtSaisie, false, false},
    {"AR_RAN_CRE", "AR6", ar::csCalcule, false, true},
    {"AR_BEN_DISTRIB", "AR7", ar::csCalcule, false, true},
    {"AR_RESERVE_REGL", "AR8", ar::csCalculeEtSaisie, false, false},
    {"AR_RESERVE_INDISPO", "AR9", ar::csCalculeEtSaisie, true, false},
    {"AR_RESERVE_FALC", "AR10", ar::csCalculeEtSaisie, false, false},
    {"AR_PRELEV_RESERVE", "AR11", ar::csCalculeEtSaisie, true, false},
    {"AR_DIVIDENDE_A_DISTRIB", "AR12", ar::csCalcule, true, true},
    {"AR_DIVIDENDE_ACOMPTE", "AR13", ar::csCalculeEtSaisie, false, true},
    {"AR_RAN", "AR15", ar::csCalcule, false, true},
}};

// Positions start at 1 and 0 means unknown. Position and reference number agree up to AR13, but
// AR15 is at position 14 and "AR14" gives 0, so the number in a reference must not be used as an
// index.
int32_t PositionRefAR(const std::string& Ref) {
  for (int i = 0; i < NbLignesAR; ++i)
    if (Ref == RefRegroupAR[i].Ref) return i + 1;
  return 0;
}

// Gives the amount that a row contributes to the totals, with empty turned into zero. Position 14
// returns the dividends to distribute and position 12 returns zero. CalculerTotaux subtracts both,
// so the dividends are counted once; changing one of these cases alone would count them twice or
// drop them.
Currency MontantLigne(const TMontantsAR& M, int32_t i) {
  if (i < 1 || i > NbLignesAR) return Currency();
  if (RefRegroupAR[i - 1].CalcSaisie == ar::csCalculeEtSaisie) {
    // A typed zero is returned as it is; the calculated amount is used only when nothing was
    // typed.
    if (!EstVideAR(M.Saisi[i])) return M.Saisi[i];
    return EstVideAR(M.Calcule[i]) ? Currency() : M.Calcule[i];
  }
  if (i == 1 || i == 2 || i == 6) return EstVideAR(M.Calcule[i]) ? Currency() : M.Calcule[i];
  if (i == 14) return EstVideAR(M.DividendesADistribuer) ? Currency() : M.DividendesADistribuer;
  return Currency();
}

// The steps must stay in this order, since 7 is built from 3 and 14 from 7. With -200 in row 1,
// 1,000 in row 2, 40 in row 4, 100 in row 6, 60 in row 8, 100 in row 13, 500 of dividends to
// distribute and zero elsewhere, row 3 is 800, row 7 is 800 - 40 + 100 = 860 and row 14 is 860 -
// 60 - 100 - 500 = 200. DividendesDistribues is 600.
void CalculerTotaux(TMontantsAR& M) {
  const auto m = [&](int i) { return MontantLigne(M, i); };
  M.DividendesDistribues = SommeAR(EstVideAR(M.DividendesADistribuer) ? Currency() : M.DividendesADistribuer, m(13));
  M.Calcule[3] = SommeAR(m(1), m(2));
  M.Calcule[7] = KELFormater::ArrondiMonnetaire(M.Calcule[3] - m(4) - m(5) + m(6));
  M.Calcule[14] = KELFormater::ArrondiMonnetaire(M.Calcule[7] - m(8) - m(9) - m(10) + m(11) - m(12) - m(13) - m(14));
}

// A decision taken up to the last day of the exercise concerns the previous year's result, so the
// opening rows 1, 2 and 6 read the N-1 column. For an exercise ending on 31 December 2023, a
// decision of 30 June 2023 reads N-1 and one of 15 May 2024 reads N. Times of day are ignored.
bool LigneLitNMoins1(int32_t i, TDateTime DateDecision, TDateTime FinExercice) {
  return (i == 1 || i == 2 || i == 6) && std::floor(DateDecision) <= std::floor(FinExercice);
}

// Follows the same split as LigneLitNMoins1, so the year in the label matches the column the
// amounts come from: with an end on 31 December 2023, a decision of 30 June 2023 gives "2022" and
// one of 15 May 2024 gives "2023".
std::string AnneeResultatAR(TDateTime FinExercice, TDateTime DateDecision) {
  const int32_t a = AnneeDateAR(FinExercice);
  return std::to_string(std::floor(FinExercice) >= std::floor(DateDecision) ? a - 1 : a);
}

std::string LibBeneficePerteAR(const std::string& Annee, Currency ResultatExercice) {
  return Annee + (ResultatExercice > Currency() ? " (bénéfice)" : " (perte)");
}

// The reference is the key by which EcritureAffectationExistante finds an entry again. A change to
// its form would leave entries already booked out of reach of that search.
std::string ReferenceEcritureAR(TDateTime DateEcr, TDateTime FinExercice, bool AvecParametres) {
  if (!AvecParametres) return "ORI_RAFR0";
  const int32_t a = AnneeDateAR(FinExercice);
  return "ORI_RAFR" + std::to_string(std::floor(DateEcr) > std::floor(FinExercice) ? a : a + 1);
}

// Works on values already read and touches no database. A first pass sets the calculated amounts,
// a second one sets the typed amounts and compares them with their detail, and the totals come
// last. The second pass needs the first, because a row without typed amount is compared with its
// calculated amount.
TResultatChargementAR ChargerMontantsAR(const TChargementAR& C) {
  TResultatChargementAR r;
  TMontantsAR& m = r.Montants;
  m.DividendesADistribuer = EstVideAR(C.DividendesSaisis) ? Currency() : C.DividendesSaisis;
  for (int i = 1; i <= NbLignesAR; ++i) {
    const ar::TRefRegroup& ligne = RefRegroupAR[i - 1];
    // Row 12 has no calculated amount of its own: its value is held in DividendesADistribuer, set
    // above.
    if (i == 12) continue;
    const Currency v = LigneLitNMoins1(i, C.DateDecision, C.FinExercice) ? C.ValeursNM1[i] : C.ValeursN[i];
    m.Calcule[i] = ligne.ChargementMt ? v : Currency();
  }
  for (int i = 1; i <= NbLignesAR; ++i) {
    const ar::TRefRegroup& ligne = RefRegroupAR[i - 1];
    if (ligne.CalcSaisie != ar::csCalculeEtSaisie) continue;
    const Currency saisi = C.Saisis[i];
    m.Saisi[i] = saisi;
    if (EstVideAR(saisi)) {
      // Nothing was typed for the row although lines may be saved under it. Their total is then
      // compared with the calculated amount, and a difference marks the row and counts as a sum to
      // check. The empty marker means that there are no lines, hence nothing to compare.
      const Currency comparaison = C.TotauxLignes[i];
      if (!EstVideAR(comparaison) && comparaison != m.Calcule[i]) {
        r.Rouge[i] = true;
        ++r.NbSomVerif;
      }
    } else if (i == 13) {
      // The advances are compared with the total of their detail table and not with the saved
      // lines, because accounts left at their calculated amount may have no saved line. A
      // difference marks the row without adding to NbSomVerif.
      if (!EstVideAR(C.TotalDetailAR13) && C.TotalDetailAR13 != saisi) r.Rouge[i] = true;
    } else if (!ligne.Tableau) {
      const Currency total = C.TotauxLignes[i];
      if (!EstVideAR(total) && total != saisi) {
        r.Rouge[i] = true;
        ++r.NbSomVerif;
      }
    }
  }
  // Must come after both passes, since the totals use typed and calculated amounts together. It
  // also replaces the values loaded above for rows 3, 7 and 14.
  CalculerTotaux(m);
  return r;
}

std::string MessageVerificationSommes(int32_t NbSomVerif) {
  return NbSomVerif > 0 ? Format("Pensez à vérifier %d somme(s) !", NbSomVerif) : std::string();
}

// Deleting first keeps a single AR12 line however often this is called. A zero or empty amount
// leaves no line, and that absence has a meaning: LignesEcritureAR credits the partners only if an
// AR12 line exists.
void RemplacerLigneDividendesAR(Currency Montant) {
  KELBdd::ExecuterSQL(AliasRevision, "DELETE FROM AFFECT_RESULTAT WHERE AR_REF = 'AR12'");
  if (!EstVideAR(Montant) && Montant != Currency()) AjouterAffectResultat("AR12", "", "", Montant);
}

// The amount is kept in two places: the grouping value, read back by ChargerAffectationAR, and the
// AR12 line, read when the entry is built. Writing one without the other would make the screen and
// the entry disagree.
void EnregistrerDividendesADistribuerAR(Currency Montant) {
  EcrireValeurRegroupement("AR_DIVIDENDE_A_DISTRIB", Montant);
  RemplacerLigneDividendesAR(Montant);
}

// Removes the lines and comments of every reference, then clears the grouping values for the
// current revision month. Values stored under other months and the parameters in AR_PARAM stay.
void InitialiserMontantsSaisisAR() {
  KELBdd::ExecuterSQL(AliasRevision, "DELETE FROM AFFECT_RESULTAT");
  KELBdd::ExecuterSQL(AliasRevision, "DELETE FROM AFFECT_RESULTAT_DET");
  for (const ar::TRefRegroup& r : RefRegroupAR) EcrireValeurRegroupement(r.RegCode, MontantNonRenseigne);
}

// ---- The detail screen of a row.

std::vector<std::string> PrefixesFormuleAR(const std::string& Formule) {
  // Reduces a grouping formula to its account prefixes by making "+" a separator and stripping the
  // wrapping. "F[106...]+F[108...,CD]" becomes "F[106...];F[108...,CD]", then "106;108", which
  // gives "106" and "108".
  std::string f = Formule;
  std::replace(f.begin(), f.end(), '+', ';');
  for (const char* retrait : {"F[", "...,CD]", "...,CC]", "...]"}) {
    for (size_t p = f.find(retrait); p != std::string::npos; p = f.find(retrait)) f.erase(p, std::string(retrait).size());
  }
  std::vector<std::string> v;
  size_t debut = 0;
  // A separator at the very end adds no piece, but two in a row give an empty prefix between them.
  while (debut < f.size()) {
    const size_t p = f.find(';', debut);
    const std::string piece = f.substr(debut, p == std::string::npos ? std::string::npos : p - debut);
    v.push_back(Trim(piece));
    if (p == std::string::npos) break;
    debut = p + 1;
  }
  // An empty formula gives one empty prefix, not an empty list. The two are opposites for the
  // callers: every account starts with an empty prefix, so ControlerCompteAjouteAR accepts them
  // all, whereas with an empty list it refuses them all.
  if (f.empty()) v.push_back(std::string());
  return v;
}

std::string ControlerCompteAjouteAR(const std::string& Compte, const std::vector<std::string>& Prefixes,
                                    const std::vector<std::string>& Existants) {
  // An empty result means that the account is accepted. It must start with one of the prefixes,
  // and the search among the existing accounts is on the exact text once the typed account is
  // trimmed; the entries of Existants are not trimmed.
  const std::string c = Trim(Compte);
  const bool permis = std::any_of(Prefixes.begin(), Prefixes.end(), [&](const std::string& P) { return c.rfind(P, 0) == 0; });
  if (!permis) return Format("La saisie du compte \"%s\" n'est pas autorisée !", c.c_str());
  if (std::find(Existants.begin(), Existants.end(), c) != Existants.end())
    return Format("Le compte \"%s\" est déjà présent !", c.c_str());
  return std::string();
}

std::string LibelleRegroupementAR(const std::string& RegCode) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(RegCode);
  if (t == nullptr) throw EGestion(Format("Paramétrage de regroupement non trouvé : (%s)", RegCode.c_str()));
  return t->FieldByName("REG_LIB").AsString();
}

// Throws with the code in the message when the grouping is unknown; PreparerTableDetailAR calls it
// for this effect alone and drops the result.
std::string FormuleRegroupementAR(const std::string& RegCode) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(RegCode);
  if (t == nullptr) throw EGestion(Format("Paramétrage de regroupement non trouvé : (%s)", RegCode.c_str()));
  return t->FieldByName("REG_FORMULE").AsString();
}

// Builds the detail table of one grouping: the engine creates it with the calculated amounts, then
// the columns for typed amounts, reference and comment are added. ReporterAffectResultat,
// TotalDetailAR and EnregistrerDetailAR use MT_SAISIE, so the table must have gone through here
// before they run.
void PreparerTableDetailAR(const std::string& NomTable, const std::string& RegCode, bool GarderN, TGenerationES& G) {
  // The booklet's error names the grouping before the engine runs.
  FormuleRegroupementAR(RegCode);
  {
    TGenerationED ed(NomTable);
    ed.ComptesEnDouble = false;
    ed.SetGenerationES(&G);
    ed.FListeRegroup.push_back("2;;" + RegCode);
    ed.Executer();
  }
  for (const char* s : {"ALTER TABLE %s ADD MT_SAISIE DOUBLE", "ALTER TABLE %s ADD AR_REF TEXT(32)",
                        "ALTER TABLE %s ADD AR_COMMENTAIRE MEMO"})
    Temp(Format(s, NomTable.c_str()));
  // Without GarderN the accounts found by the engine stay in the table, but their calculated
  // amounts are set to zero.
  if (!GarderN) Temp(Format("UPDATE %s SET N = 0 WHERE N <> 0", NomTable.c_str()));
  // ReporterAffectResultat and OuvrirDetailAR look rows up by account, which this index serves.
  Temp(Format("CREATE INDEX SecondKey ON %s (COMPTE)", NomTable.c_str()));
  DataModuleBDDCommun().RafraichirDBTemp();
}

std::vector<std::pair<std::string, std::string>> ComptesPrefixesAR(const std::vector<std::string>& Prefixes) {
  std::vector<std::pair<std::string, std::string>> v;
  // Without this exit the statement would end in a WHERE with no condition and fail.
  if (Prefixes.empty()) return v;
  const KELValSQL& lit = KELValSQLJet::Instance();
  std::string condition;
  for (const std::string& p : Prefixes) {
    if (!condition.empty()) condition += " OR ";
    // The prefixes "106" and "108" give CPT_CODE LIKE '106%' OR CPT_CODE LIKE '108%', so an
    // account matching both conditions is still listed once.
    condition += "CPT_CODE LIKE " + lit.Texte(p + "%");
  }
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE " + condition + " ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) v.emplace_back(q->FieldByName("CPT_CODE").AsString(), q->FieldByName("CPT_LIB").AsString());
  return v;
}

// Fills the detail table in three steps: the rows calculated by the engine, then a zero row for
// each remaining account of the chart that the formula covers, then the saved lines. The returned
// list holds the accounts covered by the formula.
std::vector<std::string> OuvrirDetailAR(const std::string& NomTable, const std::string& RegCode, const std::string& Ref,
                                        bool GarderN, TGenerationES& G) {
  PreparerTableDetailAR(NomTable, RegCode, GarderN, G);
  std::vector<std::string> formule;
  const KELValSQL& lit = KELValSQLJet::Instance();
  int32_t numero = DernierNumeroDetailAR(NomTable);
  for (const auto& [code, libelle] : ComptesPrefixesAR(PrefixesFormuleAR(FormuleRegroupementAR(RegCode)))) {
    // Recorded before the test below, so accounts that the engine had already put in the table are
    // part of the result too.
    formule.push_back(code);
    auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT VRE_NUM FROM %s WHERE COMPTE = %s", NomTable.c_str(), lit.Texte(code).c_str()));
    if (!q->Eof()) continue;
    numero += 1000;
    Temp(Format("INSERT INTO %s (VRE_NUM, DETAIL, COMPTE, INTITULE, N) VALUES (%d, TRUE, %s, %s, 0)", NomTable.c_str(), numero,
                lit.Texte(code).c_str(), lit.Texte(libelle).c_str()));
  }
  // Must follow the insertion of the accounts: a saved line then finds the row of its account and
  // fills it. Run earlier, it would create rows with saved labels for accounts that the loop was
  // about to add.
  ReporterAffectResultat(Ref, NomTable);
  DataModuleBDDCommun().RafraichirDBTemp();
  return formule;
}

// Reading has a side effect: the first call for a reference inserts its comment row, empty. Code
// that must not write, such as the print, uses a query of its own.
std::string CommentaireDetailAR(const std::string& Ref) {
  auto q = KELBdd::CreerRequete(AliasRevision, "SELECT ARD_COMMENTAIRE FROM AFFECT_RESULTAT_DET WHERE ARD_REF = :R", false);
  q->ParamByName("R").SetAsString(Ref);
  q->Open();
  if (!q->Eof()) return q->FieldByName("ARD_COMMENTAIRE").AsString();
  auto i = KELBdd::CreerRequete(AliasRevision, "INSERT INTO AFFECT_RESULTAT_DET (ARD_REF) VALUES (:R)", false);
  i->ParamByName("R").SetAsString(Ref);
  i->ExecSQL();
  return std::string();
}

void EnregistrerCommentaireAR(const std::string& Ref, const std::string& Commentaire) {
  // Called for its side effect, the creation of the row if there is none; without it the UPDATE
  // could match nothing and the comment would be lost.
  CommentaireDetailAR(Ref);
  auto q = KELBdd::CreerRequete(AliasRevision, "UPDATE AFFECT_RESULTAT_DET SET ARD_COMMENTAIRE = :C WHERE ARD_REF = :R", false);
  q->ParamByName("C").SetAsString(Commentaire);
  q->ParamByName("R").SetAsString(Ref);
  q->ExecSQL();
}

// Replaces the saved lines of the reference by the typed amounts of the detail table. Rows with a
// calculated amount only are not saved, since the engine produces them again at the next opening.
// A typed zero is saved if its row has an account or a label.
void EnregistrerDetailAR(const std::string& Ref, const std::string& NomTable) {
  auto del = KELBdd::CreerRequete(AliasRevision, "DELETE FROM AFFECT_RESULTAT WHERE AR_REF = :R", false);
  del->ParamByName("R").SetAsString(Ref);
  del->ExecSQL();
  // Drops the rows left blank from end to end. A row with just a label, or just an account, is
  // kept in the table.
  Temp(Format("DELETE FROM %s WHERE (COMPTE IS NULL OR COMPTE = '') AND (INTITULE IS NULL OR INTITULE = '') AND (N IS NULL OR N = 0) "
              "AND (MT_SAISIE IS NULL OR MT_SAISIE = 0)",
              NomTable.c_str()));
  auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT COMPTE, INTITULE, MT_SAISIE FROM %s ORDER BY VRE_NUM", NomTable.c_str()));
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("MT_SAISIE").IsNull())
      AjouterAffectResultat(Ref, q->FieldByName("COMPTE").AsString(), q->FieldByName("INTITULE").AsString(),
                            Currency::DepuisDouble(q->FieldByName("MT_SAISIE").AsFloat()));
}

// An advance is kept as typed only when it differs from the calculated total. With 500 calculated,
// a typed 500 gives the empty marker and the row goes on following the calculation, while a typed
// 450 is kept. The other groupings keep their total unchanged.
Currency MontantSaisiAConserverAR(const std::string& RegCode, Currency TotalSaisi, Currency TotalCalcule) {
  if (RegCode != "AR_DIVIDENDE_ACOMPTE") return TotalSaisi;
  return !EstVideAR(TotalSaisi) && TotalSaisi != TotalCalcule ? TotalSaisi : MontantNonRenseigne;
}

// ---- Checks.

std::string ControlerDateDecisionAR(TDateTime Date, bool DateValide, TDateTime DebutExercice, TDateTime FinExercice) {
  if (!DateValide) return "La date de décision saisie est incorrecte !";
  // Both ends of the range are accepted. For an exercise from 1 January to 31 December 2023, the
  // decision may be dated from 1 January 2023 to 31 December 2024.
  const TDateTime finN1 = IncMonth(FinExercice, 12);
  if (std::floor(Date) < std::floor(DebutExercice) || std::floor(Date) > std::floor(finN1))
    return "La date de décision saisie n'est pas comprise dans l'exercice ou sur N+1 !";
  return std::string();
}

// Reports the first problem found, or an empty string if there is none. A DateEcr of 0 stands for
// a date that was not recorded, which is how LireParametresAR returns a NULL.
std::string VerificationGenerationAR(TDateTime DateEcr, const std::string& Journal, TDateTime DateSaisie, bool DateValide,
                                     TDateTime DebutExercice, TDateTime FinExercice) {
  if (DateEcr == 0) return "La date de comptabilisation n'est pas renseignée : \"Date de décision\" !";
  if (Journal.empty()) return "Le journal d'OD n'est pas renseigné. Veuillez le renseigner dans le bouton \"Paramètres\" !";
  return ControlerDateDecisionAR(DateSaisie, DateValide, DebutExercice, FinExercice);
}

// Credits minus debits on the accounts starting with 1061, so a credit balance is positive. SUM
// gives NULL when no line matches, which counts as zero.
Currency SoldeReserveLegale() {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT SUM(LE_CRE_PIV) AS C, SUM(LE_DEB_PIV) AS D FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE '1061%'");
  if (q->Eof()) return Currency();
  const double c = q->FieldByName("C").IsNull() ? 0 : q->FieldByName("C").AsFloat();
  const double d = q->FieldByName("D").IsNull() ? 0 : q->FieldByName("D").AsFloat();
  return KELFormater::ArrondiMonnetaire(c - d);
}

std::string MessageReserveLegaleAR(Currency L, Currency S, Currency C) {
  // An amount in L is enough to ask nothing. L must arrive as zero when nothing was entered, as
  // MontantLigne returns it, because the empty marker would count as an amount here.
  if (L != Currency()) return std::string();
  const int64_t solde = KELFormater::Arrondi(S);
  // Both sides are rounded to whole units before the comparison. With C at 50,000 the threshold is
  // 5,000: a balance of 3,000 raises the question and one of 5,000 does not.
  const int64_t dixPourCent = KELFormater::Arrondi(C.EnDouble() * 10 / 100);
  if (solde >= dixPourCent) return std::string();
  return std::string("Le montant de la réserve légale n'est pas renseigné, \r\nalors que son montant n'atteint pas 10% du "
                     "capital social ! \r\n\r\nCapital social * 10% > Solde réserve légale\r\n") +
         KELFormater::Nombre(Currency::DepuisEntier(dixPourCent), ktcMonnetaire) + " > " +
         KELFormater::Nombre(Currency::DepuisEntier(solde), ktcMonnetaire) + "\r\n\r\n" + "Voulez-vous continuer ?";
}

// ---- The entry.

TComptesAR LireComptesAR() {
  TComptesAR c;
  c.ResultatBenefice = LireValeurDossierCompte("AR_PARAM", "AR_RESULT_EX_BEN");
  c.RanDebiteur = LireValeurDossierCompte("AR_PARAM", "AR_RAN_DEB");
  c.ResultatPerte = LireValeurDossierCompte("AR_PARAM", "AR_RESULT_EX_PER");
  c.RanCrediteur = LireValeurDossierCompte("AR_PARAM", "AR_RAN_CRE");
  c.ImpotsAssocies = LireValeurDossierCompte("AR_PARAM", "AR_IMP_TAXE_ASS");
  c.ImpotsAssocies2019 = LireValeurDossierCompte("AR_PARAM", "AR_IMP_TAXE_ASS_2019");
  // These two accounts come from the dossier's parameters and are padded with zeros here; the
  // others are taken as LireValeurDossierCompte gives them.
  c.EcartCre = CompleteAR(ParametreDossierAR("PAR_CPT_ECART_CRE"));
  c.EcartDeb = CompleteAR(ParametreDossierAR("PAR_CPT_ECART_DEB"));
  return c;
}

std::vector<TLigneAffectationAR> LireLignesAffectationAR() {
  std::vector<TLigneAffectationAR> v;
  // The advances are left out because LignesEcritureAR receives them separately, with their
  // calculated amounts.
  auto q = KELBdd::CreerRequete(AliasRevision, "SELECT AR_REF, AR_CPT, AR_MT_SAIS FROM AFFECT_RESULTAT WHERE AR_REF <> 'AR13'");
  for (; !q->Eof(); q->Next())
    v.push_back({q->FieldByName("AR_REF").AsString(), q->FieldByName("AR_CPT").AsString(), MontantChampAR(q->FieldByName("AR_MT_SAIS"))});
  return v;
}

std::vector<TLigneDistribAR> PreparerDistributionAR(TDateTime DateDecision) {
  std::vector<TLigneDistribAR> v;
  // Takes the first dividend, in code order, whose decision falls on the same day as DateDecision;
  // times are ignored. The value 0 means that none has been found yet and keeps the loop going.
  int32_t div = 0;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DIV_CODE, DIV_DECISION FROM DIVIDENDE ORDER BY DIV_CODE");
    for (; !q->Eof() && div == 0; q->Next())
      if (!q->FieldByName("DIV_DECISION").IsNull() &&
          std::floor(q->FieldByName("DIV_DECISION").AsDateTime()) == std::floor(DateDecision))
        div = q->FieldByName("DIV_CODE").AsInteger();
  }
  const TCalculDividende calcul;
  auto q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT LD_CODE, ASSOCIE.ASS_CODE, ASS_NUM_CPT, USU_CODE, ASS_RS, ASS_PRENOM FROM ASSOCIE INNER JOIN LIGNE_DIVIDENDE ON "
             "ASSOCIE.ASS_CODE = LIGNE_DIVIDENDE.ASS_CODE WHERE (DIV_CODE = %d) ORDER BY ASS_RS",
             div));
  for (; !q->Eof(); q->Next()) {
    Currency brut, rsi, sie, liberat, sociaux, source, tx;
    calcul.CalculerMontantLigneDiv(q->FieldByName("LD_CODE").AsInteger(), brut, rsi, sie, liberat, sociaux, source, tx);
    // The amount withheld is the sum of three parts, and the net is the gross less that sum. A
    // gross of 1,000 with 128, 172 and 0 gives 300 withheld and 700 net.
    const Currency retenu = KELFormater::ArrondiMonnetaire(source + sociaux + liberat);
    const Currency net = KELFormater::ArrondiMonnetaire(brut - retenu);
    if (net == Currency() && retenu == Currency()) continue;
    TLigneDistribAR l;
    l.AssCode = q->FieldByName("ASS_CODE").AsInteger();
    l.UsuCode = q->FieldByName("USU_CODE").IsNull() ? 0 : q->FieldByName("USU_CODE").AsInteger();
    l.CptAss = q->FieldByName("ASS_NUM_CPT").AsString();
    // The names are easy to misread: MtRetenu receives the net amount due to the partner, and
    // MtPreRetenu the amount withheld from it.
    l.MtRetenu = net;
    l.MtPreRetenu = retenu;
    l.Nom = Trim(q->FieldByName("ASS_RS").AsString());
    const std::string prenom = Trim(q->FieldByName("ASS_PRENOM").AsString());
    if (!prenom.empty()) l.Nom += (l.Nom.empty() ? "" : " ") + prenom;
    v.push_back(l);
  }
  // Replaces the order by name of the query with an order by partner code, then by UsuCode, where
  // 0 stands for a NULL and so comes first among positive codes.
  std::sort(v.begin(), v.end(), [](const TLigneDistribAR& A, const TLigneDistribAR& B) {
    return A.AssCode != B.AssCode ? A.AssCode < B.AssCode : A.UsuCode < B.UsuCode;
  });
  return v;
}

// Turns the allocation into debit and credit lines without writing anything. It clears the opening
// balances and the result, posts the allocation lines and the advances, carries the remainder
// forward and closes any gap. With the figures traced at CalculerTotaux, and every amount having
// its account, debits and credits both come to 1,100. The lists are received by value, so sorting
// them leaves the caller's untouched.
std::vector<TLigneEcritureAR> LignesEcritureAR(const TMontantsAR& M, std::vector<TLigneAffectationAR> Lignes,
                                               std::vector<TLigneDistribAR> Distribution,
                                               std::vector<TDetailAcompteAR> Acomptes, const TComptesAR& Comptes,
                                               TDateTime DateDecision) {
  // A reference the entry cannot place stops it before any line, naming it.
  for (const TLigneAffectationAR& l : Lignes)
    if (NumeroReferenceAR(l.Ref) < 0)
      throw EGestion(Format("La ligne d'affectation de référence \"%s\" ne porte pas de numéro : écriture non générée !", l.Ref.c_str()));
  // A net dividend needs the partner's account: the entry would refuse the line half-way.
  const bool distribue =
      std::any_of(Lignes.begin(), Lignes.end(), [](const TLigneAffectationAR& l) { return l.Ref == "AR12"; });
  for (const TLigneDistribAR& d : Distribution)
    if (distribue && d.MtRetenu != Currency() && Trim(d.CptAss).empty())
      throw EGestion(Format("Le compte de l'associé \"%s\" n'est pas renseigné : écriture non générée !", d.Nom.c_str()));

  std::vector<TLigneEcritureAR> e;
  // Running balance, credits minus debits, updated by each call to ajouter. Lines must be added
  // through that lambda alone, or the closing gap would be wrong.
  Currency b;
  const auto ajouter = [&](const std::string& Compte, Currency Debit, Currency Credit) {
    TLigneEcritureAR l{Compte, Debit, Credit};
    // A negative amount changes sides so that no line carries a negative figure: a credit of -50
    // becomes a debit of 50.
    if (Debit < Currency() || Credit < Currency()) l = {Compte, AbsAR(Credit), AbsAR(Debit)};
    b = KELFormater::ArrondiMonnetaire(b + l.Credit - l.Debit);
    e.push_back(l);
  };
  // Reads the calculated amount directly. MontantLigne would not do, since for position 14 it
  // returns the dividends and not the remainder.
  const auto calc = [&](int i) { return EstVideAR(M.Calcule[i]) ? Currency() : M.Calcule[i]; };
  // The account for the withheld amounts depends on the decision date: up to 31 December 2018 it
  // is ImpotsAssocies, from 1 January 2019 ImpotsAssocies2019. The print makes the same choice.
  const std::string impots = std::floor(DateDecision) < EncodeDate(2019, 1, 1) ? Comptes.ImpotsAssocies : Comptes.ImpotsAssocies2019;

  if (calc(1) != Currency()) ajouter(Comptes.RanDebiteur, Currency(), AbsAR(calc(1)));
  // The result account is emptied on the side opposite its balance: a loss is credited, a profit
  // debited. A result of zero gives no line.
  if (calc(2) < Currency())
    ajouter(Comptes.ResultatPerte, Currency(), AbsAR(calc(2)));
  else if (calc(2) > Currency())
    ajouter(Comptes.ResultatBenefice, calc(2), Currency());

  // In account order, the lines without account first, equal accounts in their reading order.
  std::vector<size_t> ordre(Lignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::sort(ordre.begin(), ordre.end(), [&](size_t A, size_t B) {
    return Lignes[A].Compte != Lignes[B].Compte ? Lignes[A].Compte < Lignes[B].Compte : A < B;
  });
  // The debit of the credit balance brought forward is posted once. It comes just before the first
  // line that does not take the branch for numbers below 6, or after the advances if there is no
  // such line.
  bool ranCrePasse = false;
  const auto debiterRanCre = [&] {
    if (ranCrePasse) return;
    ranCrePasse = true;
    if (calc(6) != Currency()) ajouter(Comptes.RanCrediteur, calc(6), Currency());
  };
  for (size_t i : ordre) {
    const TLigneAffectationAR& l = Lignes[i];
    if (l.Ref == "AR13") continue;
    // The dividends become one credit per partner for the net amount, plus a single credit for
    // everything withheld. Partners whose net is zero get no line, but what was withheld from them
    // still counts.
    if (l.Ref == "AR12" && !Distribution.empty()) {
      Currency prelevements;
      for (const TLigneDistribAR& d : Distribution) {
        if (d.MtRetenu != Currency()) ajouter(d.CptAss, Currency(), d.MtRetenu);
        prelevements = SommeAR(prelevements, d.MtPreRetenu);
      }
      if (prelevements != Currency()) ajouter(impots, Currency(), prelevements);
    }
    const int32_t n = NumeroReferenceAR(l.Ref);
    // The AR12 line written by RemplacerLigneDividendesAR has no account, so this is false for it
    // and the dividends already credited per partner are not posted again.
    const bool avecMontant = !l.Compte.empty() && !EstVideAR(l.Montant) && l.Montant != Currency();
    if (n < 6 && avecMontant) {
      ajouter(l.Compte, Currency(), l.Montant);
      continue;
    }
    debiterRanCre();
    if (avecMontant) {
      // AR11 is the one reference that is debited. This matches CalculerTotaux, where row 11 is
      // added to the remainder while the other rows are taken away.
      if (n == 11)
        ajouter(l.Compte, l.Montant, Currency());
      else
        ajouter(l.Compte, Currency(), l.Montant);
    }
  }
  std::sort(Acomptes.begin(), Acomptes.end(),
            [](const TDetailAcompteAR& A, const TDetailAcompteAR& B) { return A.Compte < B.Compte; });
  for (const TDetailAcompteAR& a : Acomptes) {
    // A typed amount, zero included, replaces the calculated one. A zero gives no line, and a
    // negative advance is posted as a debit.
    const Currency mt = EstVideAR(a.MtSaisie) ? a.N : a.MtSaisie;
    if (mt > Currency())
      ajouter(a.Compte, Currency(), mt);
    else if (mt < Currency())
      ajouter(a.Compte, AbsAR(mt), Currency());
  }
  // Covers an allocation in which no line set off this debit; after a first call it does nothing.
  debiterRanCre();
  // The remainder is carried forward: a negative one is debited to RanDebiteur, a positive one
  // credited to RanCrediteur.
  if (calc(14) < Currency())
    ajouter(Comptes.RanDebiteur, AbsAR(calc(14)), Currency());
  else if (calc(14) > Currency())
    ajouter(Comptes.RanCrediteur, Currency(), calc(14));
  // Closes the entry on whatever separates the two sides. With debits of 1,000.00 and credits of
  // 999.99, b is -0.01 and EcartCre is credited with 0.01, which brings b back to zero. This must
  // stay the last step.
  if (b < Currency())
    ajouter(Comptes.EcartCre, Currency(), AbsAR(b));
  else if (b > Currency())
    ajouter(Comptes.EcartDeb, b, Currency());
  return e;
}

// ---- The loading and the entry.

std::vector<std::string> RegroupementsAR() {
  std::vector<std::string> v;
  for (const ar::TRefRegroup& r : RefRegroupAR) v.push_back(r.RegCode);
  // The share capital has no row in the allocation, but it is calculated along with the rows so
  // that its amount is available in TMP_REG_AR.
  v.push_back("AR_CAPITAL_SOCIAL");
  return v;
}

// Runs the engine into TMP_REG_AR, gathers the calculated and saved amounts and leaves the
// comparisons to ChargerMontantsAR. The table remains afterwards, and LignesEditionDetailAR reads
// it. Avertissement is emptied first, so a message found on return belongs to this call.
TResultatChargementAR ChargerAffectationAR(TGenerationES& G, TDateTime DateDecision, std::string& Avertissement) {
  Avertissement.clear();
  TPeriodes p{};
  const TDateTime revision = DateRevision(), fin = FinExercice();
  // The current period stops at the revision date, or at the end of the exercise when there is no
  // revision date or it falls later.
  p[0] = {DebutExercice(), revision == 0 || std::floor(revision) > std::floor(fin) ? fin : revision};
  // Previous exercises go into the following slots, four at most, even if the dossier holds more.
  const int32_t k = std::min<int32_t>(DataModuleBDDCompta().NbAnneesAnterieures(), 4);
  for (int32_t i = 1; i <= k; ++i) p[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  G.SetPeriodes(p);
  G.FNomTable = "TMP_REG_AR";
  G.IgnorerExtraComptable1Niveau = true;
  G.FListeRegroup.clear();
  for (const std::string& c : RegroupementsAR()) G.FListeRegroup.push_back(c);
  G.FListeRegroup.push_back("RESULTAT");
  DataModuleBDDCommun().RafraichirDBTemp();
  G.Executer();
  DataModuleBDDCommun().RafraichirDBTemp();

  // Holds the N and N-1 amounts by grouping code. A NULL amount becomes zero here, not the empty
  // marker, as these are calculated values.
  std::map<std::string, std::pair<Currency, Currency>> valeurs;
  {
    auto q = KELBdd::CreerRequete(AliasTemp, "SELECT REG_CODE, N, [N-1] AS NM1 FROM TMP_REG_AR");
    for (; !q->Eof(); q->Next()) {
      const auto v = [&](const char* C) {
        return q->FieldByName(C).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(C).AsFloat());
      };
      valeurs[q->FieldByName("REG_CODE").AsString()] = {v("N"), v("NM1")};
    }
  }
  TChargementAR c;
  c.DateDecision = DateDecision;
  c.FinExercice = fin;
  for (int i = 1; i <= NbLignesAR; ++i) {
    const ar::TRefRegroup& r = RefRegroupAR[i - 1];
    const auto t = valeurs.find(r.RegCode);
    if (t != valeurs.end()) {
      c.ValeursN[i] = t->second.first;
      c.ValeursNM1[i] = t->second.second;
    }
    // When row 2 reads N-1, its amount comes from the RESULTAT grouping and replaces the one
    // copied just above, so this must come after that copy. If RESULTAT is not found, the copied
    // amount stays and the caller gets a warning.
    if (i == 2 && LigneLitNMoins1(2, DateDecision, fin)) {
      const auto res = valeurs.find("RESULTAT");
      if (res != valeurs.end())
        c.ValeursNM1[2] = res->second.second;
      else
        Avertissement = "Regroupement \"RESULTAT\" non trouvé !";
    }
    // Typed amounts and line totals exist for these rows only. TotalAffectResultat may return the
    // empty marker, which ChargerMontantsAR takes as no comparison to make.
    if (r.CalcSaisie == ar::csCalculeEtSaisie) {
      c.Saisis[i] = LireValeurRegroupement(r.RegCode);
      c.TotauxLignes[i] = TotalAffectResultat(r.Ref);
    }
  }
  c.DividendesSaisis = LireValeurRegroupement("AR_DIVIDENDE_A_DISTRIB");
  // The detail table is worth generating only when an advance was typed, the one case where
  // ChargerMontantsAR uses its total. The calculated amounts are kept, because the total falls
  // back on them for accounts without a typed amount.
  if (!EstVideAR(c.Saisis[13])) {
    const char* const table = "TMP_AR_REF";
    PreparerTableDetailAR(table, "AR_DIVIDENDE_ACOMPTE", true, G);
    ReporterAffectResultat("AR13", table);
    const Currency total = TotalDetailAR(table, true);
    // An empty detail must count as zero: the marker would switch the comparison off, and a typed
    // advance without any detail behind it would not be marked.
    c.TotalDetailAR13 = EstVideAR(total) ? Currency() : total;
  }
  return ChargerMontantsAR(c);
}

int32_t EcritureAffectationExistante(const std::string& Reference, TDateTime DateEcr) {
  // On the decision's side of the exercise end: a decision after the end is booked after it, and the lookup of
  // the revision's side alone would miss it and book the allocation twice.
  const TDateTime fin = std::floor(FinExercice());
  const bool apres = std::floor(DateEcr) > fin;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ECR_CODE, ECR_ANNEE, ECR_MOIS FROM ECRITURE WHERE ECR_REF = :R ORDER BY ECR_CODE",
                                false);
  q->ParamByName("R").SetAsString(Reference);
  q->Open();
  for (; !q->Eof(); q->Next()) {
    TDateTime debutMois = 0;
    // An entry whose year and month do not form a date is passed over.
    if (!TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(), 1, debutMois)) continue;
    // An entry is placed by the first day of its month. With an end on 31 December 2023, an entry
    // of January 2024 is after it and one of December 2023 is not. The lowest matching code is
    // returned, and -1 if there is none.
    if ((debutMois > fin) == apres) return q->FieldByName("ECR_CODE").AsInteger();
  }
  return -1;
}

// False means that AR_PARAM has no row. True does not mean that the parameters are filled in: the
// date may still be 0 and the journal empty, which VerificationGenerationAR reports.
bool LireParametresAR(TDateTime& DateEcr, std::string& Journal) {
  DateEcr = 0;
  Journal.clear();
  auto q = KELBdd::CreerRequete(AliasRevision, "SELECT AR_DATE_ECR, AR_JNL FROM AR_PARAM");
  if (q->Eof()) return false;
  if (!q->FieldByName("AR_DATE_ECR").IsNull()) DateEcr = std::floor(q->FieldByName("AR_DATE_ECR").AsDateTime());
  Journal = q->FieldByName("AR_JNL").AsString();
  return true;
}

namespace {
void AssurerParametresAR() {
  // The two writers below use an UPDATE, which would change nothing in an empty table; this
  // creates the row they need.
  if (KELBdd::CompterNbEnregTable(AliasRevision, "AR_PARAM") == 0) KELBdd::ExecuterSQL(AliasRevision, "INSERT INTO AR_PARAM (AR_JNL) VALUES ('')");
}
}  // namespace

void EcrireDateDecisionAR(TDateTime Date) {
  AssurerParametresAR();
  // A date of 0 is stored as NULL, which LireParametresAR reads back as 0. The time of day is
  // dropped.
  KELBdd::ExecuterSQL(AliasRevision, "UPDATE AR_PARAM SET AR_DATE_ECR = " +
                                         (Date == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(std::floor(Date))));
}

void EcrireJournalAR(const std::string& Journal) {
  AssurerParametresAR();
  KELBdd::ExecuterSQL(AliasRevision, "UPDATE AR_PARAM SET AR_JNL = " + KELValSQLJet::Instance().Texte(Journal));
}

// With G, the advances come from a newly generated detail table, so accounts with only a
// calculated amount are included. Without G, only the saved AR13 lines are used, with a calculated
// amount of zero.
void PreparerEcritureAR(TGenererEcritureAssistant& Gen, const TMontantsAR& M, TDateTime DateEcr, const std::string& Journal,
                        const std::string& LibBeneficePerte, TGenerationES* G) {
  std::vector<TDetailAcompteAR> acomptes;
  if (G != nullptr) {
    const char* const table = "TMP_DETAIL_ECR";
    PreparerTableDetailAR(table, "AR_DIVIDENDE_ACOMPTE", true, *G);
    ReporterAffectResultat("AR13", table);
    auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT COMPTE, N, MT_SAISIE FROM %s", table));
    for (; !q->Eof(); q->Next()) {
      const Currency n = MontantChampAR(q->FieldByName("N"));
      acomptes.push_back({q->FieldByName("COMPTE").AsString(), EstVideAR(n) ? Currency() : n, MontantChampAR(q->FieldByName("MT_SAISIE"))});
    }
  } else {
    auto q = KELBdd::CreerRequete(AliasRevision, "SELECT AR_CPT, AR_MT_SAIS FROM AFFECT_RESULTAT WHERE AR_REF = 'AR13'");
    for (; !q->Eof(); q->Next()) acomptes.push_back({q->FieldByName("AR_CPT").AsString(), Currency(), MontantChampAR(q->FieldByName("AR_MT_SAIS"))});
  }
  // The lines are built before Gen is touched: if LignesEcritureAR throws on a reference or on a
  // partner without account, no entry has been started.
  const std::vector<TLigneEcritureAR> lignes =
      LignesEcritureAR(M, LireLignesAffectationAR(), PreparerDistributionAR(DateEcr), acomptes, LireComptesAR(), DateEcr);
  int a = 0, m = 0, j = 0;
  DecodeDate(DateEcr, a, m, j);
  // One reference serves both the search for an existing entry and the new entry, so that a later
  // generation can find it.
  const std::string reference = ReferenceEcritureAR(DateEcr, FinExercice());
  Gen.SetFctCode("RAFR");
  Gen.SetTitreRapprochement("Rapprochement affectation du résultat");
  // Receives the code of the entry already booked under this reference on the same side of the
  // exercise end, or -1 when there is none.
  Gen.NumeroEcritureEuro = EcritureAffectationExistante(reference, DateEcr);
  Gen.InitEcriture(a, m, MonnaieDossier(), Journal, false, reference);
  const std::string libelle = "Affectation résultat " + LibBeneficePerte;
  // The lines share the label and the day of DateEcr, whose year and month were given to
  // InitEcriture.
  for (const TLigneEcritureAR& l : lignes) Gen.AjouterLigne(j, "", libelle, l.Debit, l.Credit, l.Compte, "", 0, "", "", -1);
}

// ---- The detailed print.

std::vector<TLigneEditionAR> LignesEditionDetailAR(TMontantsAR M, TGenerationES& G, TDateTime DateDecision) {
  // M is a copy, so refreshing its totals here does not change the caller's amounts.
  CalculerTotaux(M);
  const std::vector<TLigneDistribAR> distribution = PreparerDistributionAR(DateDecision);
  std::vector<std::string> calcules;
  {
    // TMP_REG_AR must still be there from ChargerAffectationAR; nothing here generates it.
    auto q = KELBdd::CreerRequete(AliasTemp, "SELECT REG_CODE FROM TMP_REG_AR");
    for (; !q->Eof(); q->Next()) calcules.push_back(q->FieldByName("REG_CODE").AsString());
  }
  // Reads the comment with its own query, since CommentaireDetailAR would insert a row for each
  // reference printed.
  const auto commentaire = [](const std::string& Ref) {
    auto q = KELBdd::CreerRequete(AliasRevision, "SELECT ARD_COMMENTAIRE FROM AFFECT_RESULTAT_DET WHERE ARD_REF = :R", false);
    q->ParamByName("R").SetAsString(Ref);
    q->Open();
    return q->Eof() ? std::string() : Trim(q->FieldByName("ARD_COMMENTAIRE").AsString());
  };
  std::vector<TLigneEditionAR> v;
  for (int i = 1; i <= NbLignesAR; ++i) {
    const ar::TRefRegroup& r = RefRegroupAR[static_cast<size_t>(i - 1)];
    const std::string ref = r.Ref;
    TLigneEditionAR base;
    base.Ordre = i;
    base.Ref = ref;
    base.ArLib = LibelleRegroupementAR(r.RegCode);
    base.Commentaire = commentaire(ref);
    if (r.CalcSaisie == ar::csCalcule) {
      // A calculated row missing from the table stops the print, rather than showing a zero that
      // was never calculated.
      if (std::find(calcules.begin(), calcules.end(), r.RegCode) == calcules.end())
        throw EGestion(Format("Regroupement \"%s\" non trouvé !", r.RegCode));
      if (i != 12) {
        base.N = EstVideAR(M.Calcule[i]) ? Currency() : M.Calcule[i];
        v.push_back(base);
        continue;
      }
      // Row 12 is printed as one line per partner with the net amount, then one line for the total
      // withheld, on the accounts the entry uses. Without any distribution it prints nothing.
      const TComptesAR comptes = LireComptesAR();
      const std::string impots = std::floor(DateDecision) < EncodeDate(2019, 1, 1) ? comptes.ImpotsAssocies : comptes.ImpotsAssocies2019;
      Currency prelevements;
      for (const TLigneDistribAR& d : distribution) {
        TLigneEditionAR l = base;
        l.CptCode = d.CptAss;
        l.CptLib = LibelleCompte(d.CptAss);
        l.MtSaisie = d.MtRetenu;
        v.push_back(l);
        prelevements = SommeAR(prelevements, d.MtPreRetenu);
      }
      if (prelevements != Currency()) {
        TLigneEditionAR l = base;
        l.CptCode = impots;
        l.CptLib = LibelleCompte(impots);
        l.MtSaisie = prelevements;
        v.push_back(l);
      }
      continue;
    }
    // The same table name serves each typed row in turn, so its lines must be read before the next
    // row is prepared.
    const char* const table = "TMP_EDITION_AR";
    PreparerTableDetailAR(table, r.RegCode, true, G);
    ReporterAffectResultat(ref, table);
    auto q = KELBdd::CreerRequete(AliasTemp, Format("SELECT COMPTE, INTITULE, N, MT_SAISIE FROM %s ORDER BY COMPTE, VRE_NUM", table));
    bool lignes = false;
    for (; !q->Eof(); q->Next()) {
      lignes = true;
      TLigneEditionAR l = base;
      l.CptCode = q->FieldByName("COMPTE").AsString();
      l.CptLib = q->FieldByName("INTITULE").AsString();
      const Currency saisi = MontantChampAR(q->FieldByName("MT_SAISIE"));
      // Advances show the calculated amount beside the typed one, unless nothing was typed and the
      // calculated amount is empty or zero. The other references show the typed amount alone.
      if (ref == "AR13") {
        const Currency n = MontantChampAR(q->FieldByName("N"));
        if (!(EstVideAR(saisi) && (EstVideAR(n) || n == Currency()))) {
          l.MtSaisie = saisi;
          l.N = n;
        }
      } else {
        l.MtSaisie = saisi;
      }
      v.push_back(l);
    }
    // A row without any detail line is printed only to carry its comment.
    if (!lignes && !base.Commentaire.empty()) v.push_back(base);
  }
  return v;
}

}  // namespace kel
