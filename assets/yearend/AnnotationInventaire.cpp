// The inventory annotations (see AnnotationInventaire.h).
#include "assets/yearend/AnnotationInventaire.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

// Loads the year-end annotation lines, checks and keeps edits to them in memory, sorts them, and
// writes the result to the CESSION and IMMOBILISATIONS tables. The save works from marks left on
// the lines: CeNum tells an insert from an update or a delete, Modif a changed disposal,
// AnnotationLue a changed annotation. An edit goes through PosterLigneAnnotation, which checks
// before it stores, and nothing reaches the database until EnregistrerAnnotations.
Currency CurrencyChamp(TKELQuery& Q, const char* C) {
  const TField& f = Q.FieldByName(C);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

}  // namespace

// The left join yields one row per disposal, and one row with null CE_ columns for an asset
// without any. The order by asset then disposal is needed: the test for a second disposal looks
// just at the line before.
std::vector<TLigneAnnotation> ChargerAnnotations() {
  std::vector<TLigneAnnotation> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT I.IM_NUM, I.IM_DATE, I.IM_NPCI, I.IM_REG, I.IM_SEC, I.IM_LIB, I.IM_QTE, I.IM_VAL, I.IM_NEG, I.IM_ECO_BASE, "
      "I.IM_ECO_AMPRA, I.IM_AMPRA_DEPREC_ECO, I.IM_ANNOTATIONS_INV, C.CE_NUM, C.CE_CODE, C.CE_TYPE_CESSION, C.CE_DATE, "
      "C.CE_VAL_VENT, C.CE_DEJ_CED FROM IMMOBILISATIONS I LEFT JOIN CESSION C ON I.IM_NUM = C.IM_NUM "
      "ORDER BY I.IM_NUM, C.CE_NUM");
  const TDateTime debut = std::floor(DebutExercice()), fin = std::floor(FinExercice());
  std::map<std::string, Currency> restantes;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneAnnotation l;
    l.ImNum = q->FieldByName("IM_NUM").AsString();
    l.Date = q->FieldByName("IM_DATE").IsNull() ? 0 : std::floor(q->FieldByName("IM_DATE").AsDateTime());
    l.Npci = q->FieldByName("IM_NPCI").AsString();
    l.Reg = q->FieldByName("IM_REG").AsString();
    l.Sec = q->FieldByName("IM_SEC").AsString();
    l.Lib = q->FieldByName("IM_LIB").AsString();
    l.Annotation = l.AnnotationLue = q->FieldByName("IM_ANNOTATIONS_INV").AsString();
    l.Qte = CurrencyChamp(*q, "IM_QTE");
    const bool negative = q->FieldByName("IM_NEG").AsBoolean();
    l.Val = CurrencyChamp(*q, "IM_VAL");
    l.Vnc = CurrencyChamp(*q, "IM_ECO_BASE") - (CurrencyChamp(*q, "IM_ECO_AMPRA") + CurrencyChamp(*q, "IM_AMPRA_DEPREC_ECO"));
    if (negative) l.Val = Currency() - l.Val, l.Vnc = Currency() - l.Vnc;
    // The first row of an asset starts its count and a later row must not reset it. With 10 units,
    // 3 out last year and 2 this year, both lines end with 5.
    if (!restantes.count(l.ImNum)) restantes[l.ImNum] = l.Qte;
    if (!q->FieldByName("CE_NUM").IsNull()) {
      l.CessionMultiple = !lignes.empty() && lignes.back().ImNum == l.ImNum;
      restantes[l.ImNum] -= CurrencyChamp(*q, "CE_DEJ_CED");
      const TDateTime d = q->FieldByName("CE_DATE").IsNull() ? 0 : std::floor(q->FieldByName("CE_DATE").AsDateTime());
      // A disposal of another exercise has already lowered the remaining quantity above, but its
      // line keeps CeNum 0 and quantity out 0.
      if (d >= debut && d <= fin) {
        l.CeNum = q->FieldByName("CE_NUM").AsInteger();
        l.CeCode = q->FieldByName("CE_CODE").AsString();
        l.TypeCession = q->FieldByName("CE_TYPE_CESSION").AsString();
        l.CeDate = d;
        l.ValVent = CurrencyChamp(*q, "CE_VAL_VENT");
        l.DejCed = CurrencyChamp(*q, "CE_DEJ_CED");
      }
    }
    lignes.push_back(std::move(l));
  }
  // Filled in a second pass because the remainder is known only after the asset's last disposal is
  // read.
  for (TLigneAnnotation& l : lignes) l.QteRestante = restantes[l.ImNum];
  return lignes;
}

// The checks run in order and the first that fails gives the warning. Quantity 0 needs neither
// type nor date, which is how a stored disposal is marked for deletion.
std::string ControlerLigneAnnotation(const TLigneAnnotation& L, Currency QteAvant) {
  if (L.CeNum != 0) {
    if (L.QteRestante + QteAvant != L.Qte)
      return "La somme de la quantité sortie et de la quantité restante est différente à la quantité de l'immobilisation!";
  } else if (L.Qte - L.DejCed < Currency()) {
    return "La quantité sortie ne peut être supérieure à la quantité restante!";
  }
  if (L.DejCed != Currency() && Trim(L.TypeCession).empty()) return "Il n'y a aucun type de sortie de sélectioné !";
  if (L.DejCed != Currency() && L.CeDate <= 0) return "Il n'y a aucune date de sortie de saisie !";
  return {};
}

void ValiderLigneAnnotation(std::vector<TLigneAnnotation>& Lignes, size_t Index) {
  TLigneAnnotation& l = Lignes.at(Index);
  l.Modif = true;
  const Currency reste = l.Qte - l.DejCed;
  for (TLigneAnnotation& x : Lignes)
    if (x.ImNum == l.ImNum) x.QteRestante = reste;
}

// Saisie replaces the whole line, so it must start as a copy of it: the asset number, CeNum and
// remaining quantity are then those of Saisie.
std::string PosterLigneAnnotation(std::vector<TLigneAnnotation>& Lignes, size_t Index, const TLigneAnnotation& Saisie,
                                  bool& Modifiee) {
  Modifiee = false;
  const TLigneAnnotation& avant = Lignes.at(Index);
  // Typed back as it was, the line has nothing to keep (as a cancelled edit).
  if (Saisie.DejCed == avant.DejCed && Saisie.TypeCession == avant.TypeCession && Saisie.CeDate == avant.CeDate &&
      Saisie.ValVent == avant.ValVent)
    return {};
  // avant refers to the line itself, so its old quantity has to be read before the assignment
  // below.
  std::string refus = ControlerLigneAnnotation(Saisie, avant.DejCed);
  if (!refus.empty()) return refus;
  Lignes[Index] = Saisie;
  ValiderLigneAnnotation(Lignes, Index);
  Modifiee = true;
  return {};
}

// Modif is left alone: the save finds a changed annotation by comparing it with AnnotationLue.
void AnnoterImmo(std::vector<TLigneAnnotation>& Lignes, const std::string& ImNum, const std::string& Annotation) {
  for (TLigneAnnotation& x : Lignes)
    if (x.ImNum == ImNum) x.Annotation = Annotation;
}

void TrierAnnotations(std::vector<TLigneAnnotation>& Lignes, TOrdreAnnotation Ordre) {
  const auto cle = [Ordre](const TLigneAnnotation& L) -> const std::string& {
    switch (Ordre) {
      case TOrdreAnnotation::Compte: return L.Npci;
      case TOrdreAnnotation::Regroupement: return L.Reg;
      case TOrdreAnnotation::Section: return L.Sec;
      case TOrdreAnnotation::Numero: break;
    }
    return L.ImNum;
  };
  // Equal codes fall back on the asset number, and the stable sort keeps an asset's disposals in
  // their previous order. Codes and numbers compare as text, so "10" comes before "9".
  std::stable_sort(Lignes.begin(), Lignes.end(), [&cle](const TLigneAnnotation& A, const TLigneAnnotation& B) {
    const int c = cle(A).compare(cle(B));
    return c != 0 ? c < 0 : A.ImNum < B.ImNum;
  });
}

void EnregistrerAnnotations(const std::vector<TLigneAnnotation>& Lignes) {
  // One block: a statement that fails part-way leaves every disposal and annotation as stored before.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDImmo().DatabaseD_IMMO(), true);
  for (const TLigneAnnotation& l : Lignes) {
    // A new disposal is known by its quantity alone, without Modif. Its new CE_NUM does not come
    // back to the lines, so they must be reloaded before another save or it would be inserted
    // again.
    if (l.CeNum == 0 && l.DejCed != Currency()) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_IMMO",
          "INSERT INTO CESSION (IM_NUM, CE_CODE, CE_DEJ_CED, CE_TYPE_CESSION, CE_DATE, CE_VAL_VENT, CE_CESSION, "
          "CE_MON_VAL_VENT, CE_MON_CESSION) VALUES (:NUM, 'Q', :QTE, :TYPE, DATESERIAL(:DA, :DM, :DJ), :VENTE, :QTE2, "
          "'E', 'E')",
          false);
      q->ParamByName("NUM").SetAsString(l.ImNum);
      q->ParamByName("QTE").SetAsCurrency(l.DejCed);
      q->ParamByName("QTE2").SetAsCurrency(l.DejCed);
      q->ParamByName("TYPE").SetAsString(l.TypeCession);
      ParametrerDateEdition(*q, "D", l.CeDate);
      q->ParamByName("VENTE").SetAsCurrency(l.ValVent);
      q->ExecSQL();
    } else if (l.CeNum != 0 && l.Modif) {
      std::unique_ptr<TKELQuery> q;
      if (l.DejCed == Currency()) {
        q = KELBdd::CreerRequete("DB_D_IMMO", "DELETE FROM CESSION WHERE CE_NUM = :CE", false);
      } else {
        // A disposal recorded by value or percentage keeps the value entered and its kind.
        const bool parQuantite = l.CeCode != "V" && l.CeCode != "P";
        q = KELBdd::CreerRequete("DB_D_IMMO",
                                 std::string("UPDATE CESSION SET CE_DEJ_CED = :QTE, CE_TYPE_CESSION = :TYPE, CE_DATE = "
                                             "DATESERIAL(:DA, :DM, :DJ), CE_VAL_VENT = :VENTE") +
                                     (parQuantite ? ", CE_CESSION = :QTE2" : "") + " WHERE CE_NUM = :CE",
                                 false);
        q->ParamByName("QTE").SetAsCurrency(l.DejCed);
        // QTE2 is in the statement only for a disposal by quantity, so it is set only then.
        if (parQuantite) q->ParamByName("QTE2").SetAsCurrency(l.DejCed);
        q->ParamByName("TYPE").SetAsString(l.TypeCession);
        ParametrerDateEdition(*q, "D", l.CeDate);
        q->ParamByName("VENTE").SetAsCurrency(l.ValVent);
      }
      q->ParamByName("CE").SetAsInteger(l.CeNum);
      q->ExecSQL();
    }
    // An annotation left as it was stays as stored (a NULL is not turned into an empty text).
    if (l.Annotation == l.AnnotationLue) continue;
    // An asset with several lines is updated once per line, with the same text each time since
    // AnnoterImmo sets it on all of them.
    std::unique_ptr<TKELQuery> a =
        KELBdd::CreerRequete("DB_D_IMMO", "UPDATE IMMOBILISATIONS SET IM_ANNOTATIONS_INV = :TEXTE WHERE IM_NUM = :NUM", false);
    a->ParamByName("TEXTE").SetAsString(l.Annotation);
    a->ParamByName("NUM").SetAsString(l.ImNum);
    a->ExecSQL();
  }
  // Reached only when every statement has run; an exception leaves the block unfinished.
  bloc.Terminer();
}

}  // namespace kel
