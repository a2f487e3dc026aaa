// The accounts with notes of the revision window (see ListesNotesBalance.h).
#include "revision/workspace/ListesNotesBalance.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "revision/workspace/SQLEspace.h"

namespace kel {

namespace {

bool BooleenListesNotes(TKELQuery& Q, const char* Champ) { return !Q.FieldByName(Champ).IsNull() && Q.FieldByName(Champ).AsBoolean(); }

}  // namespace

void ChargerListesNotes(TListesNotesBalance& Listes) {
  const TListesNotesBalance vide;
  const std::set<std::string> nm1 = Listes.CptNoteNM1;
  Listes = vide;
  Listes.CptNoteNM1 = nm1;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier, "SELECT CPT_CODE, NC_NOTE, NC_TYP, NC_SUS, NC_REG, NC_EXE FROM NOTES_COMPTE WHERE NC_EXE = 0 OR NC_EXE = 10 "
                    "ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) {
    if (q->FieldByName("NC_NOTE").IsNull() || Trim(q->FieldByName("NC_NOTE").AsString()).empty()) continue;
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    const bool np1 = q->FieldByName("NC_EXE").AsInteger() == 10;
    switch (q->FieldByName("NC_TYP").AsInteger()) {
      case 0:
        if (BooleenListesNotes(*q, "NC_SUS") && !BooleenListesNotes(*q, "NC_REG"))
          (np1 ? Listes.CptSuspensNP1 : Listes.CptSuspensN).insert(compte);
        else
          (np1 ? Listes.CptNotaNP1 : Listes.CptNotaN).insert(compte);
        break;
      case 2: Listes.NoteCompteClientFinal.insert(compte); break;
      case 3: Listes.CptNoteTiers.insert(compte); break;
      default: break;
    }
  }
  q = KELBdd::CreerRequete(AliasDossier,
                           "SELECT CPT_CODE, NCC_SUS, NCC_REG, NCC_EXE FROM NOTES_CAL_COMPTE WHERE NCC_EXE = 0 OR NCC_EXE = 10 "
                           "ORDER BY CPT_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string compte = q->FieldByName("CPT_CODE").AsString();
    const bool np1 = q->FieldByName("NCC_EXE").AsInteger() == 10;
    if (BooleenListesNotes(*q, "NCC_SUS") && !BooleenListesNotes(*q, "NCC_REG"))
      (np1 ? Listes.CptSuspensNP1 : Listes.CptSuspensN).insert(compte);
    else
      (np1 ? Listes.CptCalculNP1 : Listes.CptCalculN).insert(compte);
  }
}

void ChargerNotesNM1(TListesNotesBalance& Listes) {
  Listes.CptNoteNM1.clear();
  for (const char* sql : {"SELECT CPT_CODE FROM NOTES_COMPTE WHERE NC_EXE = 1", "SELECT CPT_CODE FROM NOTES_CAL_COMPTE WHERE NCC_EXE = 1"})
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, sql); !q->Eof(); q->Next())
      Listes.CptNoteNM1.insert(q->FieldByName("CPT_CODE").AsString());
}

void MajListeCompte(std::set<std::string>& Liste, const std::string& Compte, bool Present) {
  if (Compte.empty()) return;
  if (Present) Liste.insert(Compte);
  else Liste.erase(Compte);
}

void RemplirMarqueursNotes(const TListesNotesBalance& Listes, bool NP1, TMarqueursComptes& Marqueurs) {
  Marqueurs.Suspens = NP1 ? Listes.CptSuspensNP1 : Listes.CptSuspensN;
  Marqueurs.Nota = NP1 ? Listes.CptNotaNP1 : Listes.CptNotaN;
  Marqueurs.Calcul = NP1 ? Listes.CptCalculNP1 : Listes.CptCalculN;
  Marqueurs.SuspensN = Listes.CptSuspensN;
  Marqueurs.NotaN = Listes.CptNotaN;
  Marqueurs.CalculN = Listes.CptCalculN;
  Marqueurs.NoteNM1 = Listes.CptNoteNM1;
  Marqueurs.NoteTiers = Listes.CptNoteTiers;
  Marqueurs.NoteClient = Listes.NoteCompteClientFinal;
}

std::set<std::string> ComptesEnSuspens(const TListesNotesBalance& Listes) {
  std::set<std::string> s = Listes.CptSuspensN;
  s.insert(Listes.CptSuspensNP1.begin(), Listes.CptSuspensNP1.end());
  return s;
}

int32_t ExerciceNoteChoix(int32_t Index) {
  if (Index <= 0) return 0;
  return Index == 1 ? 10 : Index - 1;
}

std::string LibelleExerciceNote(int32_t Index) {
  if (Index <= 0) return "N";
  if (Index == 1) return "N+1";
  return Format("N-%d", Index - 1);
}

void ChargerDocumentsComptes(TMarqueursComptes& Marqueurs, TDateTime Debut) {
  Marqueurs.DocNetNp1.clear();
  Marqueurs.DocNmx.clear();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT CPT_CODE, DCPT_DATE FROM DOCUMENT_COMPTE");
  for (q->First(); !q->Eof(); q->Next()) {
    TField& c = q->FieldByName("CPT_CODE");
    if (c.IsNull()) continue;
    TField& d = q->FieldByName("DCPT_DATE");
    const bool recent = !d.IsNull() && d.AsDateTime() >= Debut;
    (recent ? Marqueurs.DocNetNp1 : Marqueurs.DocNmx).insert(c.AsString());
  }
}

}  // namespace kel
