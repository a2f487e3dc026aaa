// The notes of an account in the dossier (see NotesCompte.h).
#include "revision/NotesCompte.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

namespace {

// Today as the dialect's date literal: a date parameter would be written in the French short form, which a
// MariaDB server refuses.
std::string Aujourdhui() {
  int a = 0, m = 0, j = 0;
  DecodeDate(std::floor(Now()), a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

std::string AvecDate(std::string Requete) {
  for (std::size_t i = Requete.find(":D"); i != std::string::npos; i = Requete.find(":D", i))
    Requete.replace(i, 2, Aujourdhui());
  return Requete;
}

TParams ParametresNote(const TNoteTexteCompte& Note) {
  TParams p;
  p.CreateParam(ftUnknown, "N").SetValue(Variant(Note.Texte));
  p.CreateParam(ftUnknown, "CAT").SetValue(Variant(Note.Categorie == "NC" ? std::string() : Note.Categorie));
  p.CreateParam(ftBoolean, "SUS").SetAsBoolean(Note.Sus);
  p.CreateParam(ftBoolean, "PER").SetAsBoolean(Note.Per && !Note.Sus);
  p.CreateParam(ftBoolean, "REG").SetAsBoolean(Note.Reg && (Note.Sus || Note.Per));
  p.CreateParam(ftUnknown, "COL").SetValue(Variant(CodeCollaborateur()));
  p.CreateParam(ftInteger, "K").SetAsInteger(Note.Code);
  return p;
}

TParams ParametresCompte(const std::string& Compte, int Type) {
  TParams p;
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  p.CreateParam(ftInteger, "T").SetAsInteger(Type);
  return p;
}

int32_t CodeSuivant() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(NC_CODE) AS M FROM NOTES_COMPTE");
  return q->Eof() || q->FieldByName("M").IsNull() ? 1 : q->FieldByName("M").AsInteger() + 1;
}

TDateTime DateChamp(TKELQuery& q, const char* Nom) { return q.FieldByName(Nom).IsNull() ? 0 : q.FieldByName(Nom).AsDateTime(); }

}  // namespace

std::vector<TNoteTexteCompte> ListerNotesTexteCompte(const std::string& Compte, int Exercice) {
  TParams p = ParametresCompte(Compte, NoteTypeCompte);
  p.CreateParam(ftInteger, "E").SetAsInteger(Exercice);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                         "SELECT NC_CODE, NC_NOTE, NC_CAT, NC_SUS, NC_PER, NC_REG, NC_COL, NC_DATE, NC_DATE_MODIF FROM "
                         "NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T AND NC_EXE = :E ORDER BY NC_CODE",
                         p));
  std::vector<TNoteTexteCompte> notes;
  for (; !q->Eof(); q->Next()) {
    TNoteTexteCompte n;
    n.Code = q->FieldByName("NC_CODE").AsInteger();
    n.Texte = q->FieldByName("NC_NOTE").IsNull() ? std::string() : q->FieldByName("NC_NOTE").AsString();
    n.Categorie = q->FieldByName("NC_CAT").IsNull() ? std::string() : Trim(q->FieldByName("NC_CAT").AsString());
    n.Sus = !q->FieldByName("NC_SUS").IsNull() && q->FieldByName("NC_SUS").AsBoolean();
    n.Per = !q->FieldByName("NC_PER").IsNull() && q->FieldByName("NC_PER").AsBoolean();
    n.Reg = !q->FieldByName("NC_REG").IsNull() && q->FieldByName("NC_REG").AsBoolean();
    n.Collaborateur = q->FieldByName("NC_COL").IsNull() ? std::string() : Trim(q->FieldByName("NC_COL").AsString());
    n.Date = DateChamp(*q, "NC_DATE");
    n.DateModif = DateChamp(*q, "NC_DATE_MODIF");
    notes.push_back(std::move(n));
  }
  std::stable_sort(notes.begin(), notes.end(), [](const TNoteTexteCompte& a, const TNoteTexteCompte& b) {
    const TDateTime da = a.DateModif != 0 ? a.DateModif : a.Date, db = b.DateModif != 0 ? b.DateModif : b.Date;
    return da != db ? da > db : a.Code > b.Code;
  });
  return notes;
}

int32_t AjouterNoteTexteCompte(const std::string& Compte, int Exercice, TNoteTexteCompte Note) {
  Note.Code = CodeSuivant();
  TParams p = ParametresNote(Note);
  p.CreateParam(ftUnknown, "C").SetValue(Variant(Compte));
  p.CreateParam(ftInteger, "E").SetAsInteger(Exercice);
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      TKELQuery::SubstituerParametres(
                          AvecDate("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_CAT, NC_SUS, "
                                   "NC_PER, NC_REG, NC_COL, NC_DATE, NC_DATE_MODIF) VALUES (:K, :C, :E, 0, :N, :CAT, :SUS, "
                                   ":PER, :REG, :COL, :D, :D)"),
                          p));
  return Note.Code;
}

void ModifierNoteTexteCompte(TNoteTexteCompte Note) {
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      TKELQuery::SubstituerParametres(
                          AvecDate("UPDATE NOTES_COMPTE SET NC_NOTE = :N, NC_CAT = :CAT, NC_SUS = :SUS, NC_PER = :PER, "
                                   "NC_REG = :REG, NC_COL = :COL, NC_DATE_MODIF = :D WHERE NC_CODE = :K"),
                          ParametresNote(Note)));
}

void SupprimerNoteTexteCompte(int32_t Code) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM NOTES_COMPTE WHERE NC_CODE = %d", Code));
}

int32_t NbNotesCompte(const std::string& Compte, int Exercice) {
  TParams p = ParametresCompte(Compte, NoteTypeCompte);
  p.CreateParam(ftInteger, "E").SetAsInteger(Exercice);
  int32_t nb = 0;
  for (const char* sql : {"SELECT COUNT(*) AS N FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T AND NC_EXE = :E",
                          "SELECT COUNT(*) AS N FROM NOTES_CAL_COMPTE WHERE CPT_CODE = :C AND NCC_EXE = :E AND "
                          "(NCC_JS = FALSE OR NCC_JS IS NULL)"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", TKELQuery::SubstituerParametres(sql, p));
    if (!q->Eof()) nb += q->FieldByName("N").AsInteger();
  }
  return nb;
}

std::string LireNoteUniqueCompte(const std::string& Compte, int Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                         "SELECT NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T ORDER BY NC_CODE",
                         ParametresCompte(Compte, Type)));
  return q->Eof() || q->FieldByName("NC_NOTE").IsNull() ? std::string() : Trim(q->FieldByName("NC_NOTE").AsString());
}

bool EnregistrerNoteUniqueCompte(const std::string& Compte, int Type, const std::string& Texte) {
  const std::string texte = Trim(Texte);
  TParams p = ParametresCompte(Compte, Type);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", TKELQuery::SubstituerParametres(
                         "SELECT NC_CODE, NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T ORDER BY NC_CODE",
                         p));
  const bool existe = !q->Eof();
  const int32_t code = existe ? q->FieldByName("NC_CODE").AsInteger() : 0;
  const std::string ancien = existe && !q->FieldByName("NC_NOTE").IsNull() ? Trim(q->FieldByName("NC_NOTE").AsString()) : "";
  q.reset();
  if (texte.empty()) {
    if (!existe) return false;
    KELBdd::ExecuterSQL("DB_D_COMPTA", TKELQuery::SubstituerParametres(
                                           "DELETE FROM NOTES_COMPTE WHERE CPT_CODE = :C AND NC_TYP = :T", p));
    return true;
  }
  if (existe && ancien == texte) return false;
  p.CreateParam(ftUnknown, "N").SetValue(Variant(texte));
  p.CreateParam(ftUnknown, "COL").SetValue(Variant(CodeCollaborateur()));
  p.CreateParam(ftInteger, "K").SetAsInteger(existe ? code : CodeSuivant());
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      TKELQuery::SubstituerParametres(
                          AvecDate(existe ? "UPDATE NOTES_COMPTE SET NC_NOTE = :N, NC_COL = :COL, NC_DATE = :D WHERE "
                                            "NC_CODE = :K"
                                          : "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_NOTE, NC_COL, NC_DATE) "
                                            "VALUES (:K, :C, :T, :N, :COL, :D)"),
                          p));
  return true;
}

std::string LibelleStatutNoteCompte(const TNoteTexteCompte& Note, const std::string& LibelleCategorie) {
  if (Trim(Note.Texte).empty()) return {};
  std::string l = LibelleCategorie.empty() ? (Note.Categorie.empty() ? std::string("Note de compte") : Note.Categorie)
                                           : LibelleCategorie;
  if (Note.Sus) l += std::string(" \\ Point en suspens ") + (Note.Reg ? "terminée" : "");
  else if (Note.Per) l += std::string(" \\ Note permanente ") + (Note.Reg ? "terminée" : "");
  else l += " \\ Aucun statut";
  const TDateTime date = Note.DateModif != 0 ? Note.DateModif : Note.Date;
  if (!Note.Collaborateur.empty() && date != 0) l += " \\ " + Note.Collaborateur + " le " + FormatDateTime("dd/mm/yyyy", date);
  return l;
}

int NumeroFenetreNotesLibre(const std::set<int>& Utilises) {
  for (int i = 1; i <= NbFenetresNotesCompteMax; ++i)
    if (!Utilises.count(i)) return i;
  return 0;
}

}  // namespace kel
