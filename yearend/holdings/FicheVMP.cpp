// What the securities windows read and write in the register (see FicheVMP.h).
#include "yearend/holdings/FicheVMP.h"

#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/holdings/AjoutVMP.h"
#include "yearend/holdings/CessionVMP.h"

namespace kel {

namespace {

// Reads and writes the securities register for its windows: the list, a security's card, its lines
// and the accounts of the settings. The free functions keep nothing between calls, so the caller
// holds the records and passes them back. A card read by LireFicheVMP returns through
// EcrireFicheVMP, which compares it with the stored row first; a line starts from NouvelleLigneVMP
// and goes through EnregistrerLigneVMP, which checks it before any write. TCompteParamVMP does
// hold state: Charger remembers the account it loaded, so that Enregistrer can tell whether it was
// changed.
const KELValSQL& SqlFiche() { return KELValSQLJet::Instance(); }
constexpr const char* AliasFiche = "DB_D_REVISION";

std::string TexteFiche(TKELQuery& Q, const char* Nom) {
  return Q.FieldByName(Nom).IsNull() ? std::string() : Trim(Q.FieldByName(Nom).AsString());
}
double ReelFiche(TKELQuery& Q, const char* Nom) { return Q.FieldByName(Nom).IsNull() ? 0 : Q.FieldByName(Nom).AsFloat(); }
int32_t EntierFiche(TKELQuery& Q, const char* Nom) { return Q.FieldByName(Nom).IsNull() ? 0 : Q.FieldByName(Nom).AsInteger(); }
// The value 0 stands for no date in both directions: the readers turn null into 0, and this writes
// 0 back as NULL. The time of day is dropped.
std::string DateSqlFiche(TDateTime D) { return D == 0 ? std::string("NULL") : SqlFiche().LaDate(std::floor(D)); }

// Returns a reference into P, so the same mapping serves Charger for reading and Enregistrer for
// writing. An unknown column raises an error, so it cannot end up in another account of the row.
std::string& ChampParamFiche(TParamVMP& P, const std::string& Colonne) {
  if (Colonne == "VP_DOTATION") return P.Dotation;
  if (Colonne == "VP_REPRISE") return P.Reprise;
  if (Colonne == "VP_PRODUIT") return P.Produit;
  if (Colonne == "VP_CHARGE") return P.Charge;
  if (Colonne == "VP_PROVISION") return P.Provision;
  throw EGestion("Colonne de paramétrage des VMP inconnue : " + Colonne);
}

}  // namespace

std::vector<TTitreListeVMP> ListeVMP(const std::string& Compte) {
  std::string requete = "SELECT VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_DOT_REP, VMP_SELECT FROM VMP";
  if (!Compte.empty()) requete += " WHERE VMP_CPT = " + SqlFiche().Texte(Compte);
  // The code settles the order of securities sharing category and label, so the list does not
  // shift from one reading to the next.
  requete += " ORDER BY VMP_CATEG, VMP_LIB, VMP_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFiche, requete);
  std::vector<TTitreListeVMP> r;
  for (q->First(); !q->Eof(); q->Next()) {
    TTitreListeVMP t;
    t.Code = EntierFiche(*q, "VMP_CODE");
    t.Categ = TexteFiche(*q, "VMP_CATEG");
    t.Lib = TexteFiche(*q, "VMP_LIB");
    t.Cpt = TexteFiche(*q, "VMP_CPT");
    t.DotRep = Currency::DepuisDouble(ReelFiche(*q, "VMP_DOT_REP"));
    t.Select = !q->FieldByName("VMP_SELECT").IsNull() && q->FieldByName("VMP_SELECT").AsBoolean();
    r.push_back(std::move(t));
  }
  return r;
}

int32_t NombreVMP() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFiche, "SELECT Count(VMP_CODE) AS NB FROM VMP");
  q->First();
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

// Inverts the flag as stored in the register, whatever the window shows. Null counts as unticked,
// so the first call on such a row ticks it; an unknown code changes nothing.
void BasculerSelectionVMP(int32_t Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFiche, Format("SELECT VMP_SELECT FROM VMP WHERE VMP_CODE = %d", Code));
  q->First();
  if (q->Eof()) return;
  const bool coche = !q->Fields()[0]->IsNull() && q->Fields()[0]->AsBoolean();
  KELBdd::ExecuterSQL(AliasFiche, Format("UPDATE VMP SET VMP_SELECT = %s WHERE VMP_CODE = %d", SqlFiche().Booleen(!coche).c_str(), Code));
}

void SupprimerVMP(int32_t Code) {
  // Both deletes belong to one transaction, validated only when the two have passed, so a security
  // is not left half deleted. The lines go first, so that none refers to a security already gone.
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  KELBdd::ExecuterSQL(AliasFiche, Format("DELETE FROM LIGNE_VMP WHERE VMP_CODE = %d", Code));
  KELBdd::ExecuterSQL(AliasFiche, Format("DELETE FROM VMP WHERE VMP_CODE = %d", Code));
  transaction.Valider();
}

TFicheVMP LireFicheVMP(int32_t Code, const std::string& Categ) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasFiche, Format("SELECT VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_CPT_PROV, VMP_COURS, VMP_DATE, VMP_PROV_OUV, "
                  "VMP_PAS_GEN_EXTRA_CPT FROM VMP WHERE VMP_CODE = %d",
                  Code));
  q->First();
  // Categ serves only this message; the row itself is found by its code.
  if (q->Eof()) throw EGestion(Format("La catégorie %s n'a pas été trouvée !", Categ.c_str()));
  TFicheVMP f;
  f.Code = Code;
  f.Categ = TexteFiche(*q, "VMP_CATEG");
  f.Lib = TexteFiche(*q, "VMP_LIB");
  f.Cpt = TexteFiche(*q, "VMP_CPT");
  f.CptProv = TexteFiche(*q, "VMP_CPT_PROV");
  f.Cours = ReelFiche(*q, "VMP_COURS");
  f.DateCours = q->FieldByName("VMP_DATE").IsNull() ? 0 : std::floor(q->FieldByName("VMP_DATE").AsDateTime());
  f.ProvOuv = Currency::DepuisDouble(ReelFiche(*q, "VMP_PROV_OUV"));
  f.PasGenExtra = !q->FieldByName("VMP_PAS_GEN_EXTRA_CPT").IsNull() && q->FieldByName("VMP_PAS_GEN_EXTRA_CPT").AsBoolean();
  return f;
}

// Writes the label, the two accounts, the opening provision and the extra-accounting flag. The
// category, quotation and quotation date of F are not written, so changing only those has no
// effect here. A security deleted in the meantime raises EGestion through LireFicheVMP.
void EcrireFicheVMP(const TFicheVMP& F) {
  // A card left as it is stored keeps its row (an empty flag or provision stays empty).
  const TFicheVMP l = LireFicheVMP(F.Code, F.Categ);
  // The stored side has nulls read as empty, 0 or false. Once any one of these fields differs, all
  // five are written, and a null provision then becomes 0.
  if (l.Lib == F.Lib && l.Cpt == F.Cpt && l.CptProv == F.CptProv && l.ProvOuv == F.ProvOuv && l.PasGenExtra == F.PasGenExtra) return;
  KELBdd::ExecuterSQL(AliasFiche, Format("UPDATE VMP SET VMP_LIB = %s, VMP_CPT = %s, VMP_CPT_PROV = %s, VMP_PROV_OUV = %s, "
                                  "VMP_PAS_GEN_EXTRA_CPT = %s WHERE VMP_CODE = %d",
                                  SqlFiche().Texte(F.Lib).c_str(), SqlFiche().Texte(F.Cpt).c_str(), SqlFiche().Texte(F.CptProv).c_str(),
                                  KELValSQL::Monnaie(F.ProvOuv).c_str(), SqlFiche().Booleen(F.PasGenExtra).c_str(), F.Code));
}

// Date then line code is also the order in which ResultatCessionVMP ranks disposals, so the lines
// read in the order they are matched.
std::vector<TLigneFicheVMP> LignesFicheVMP(int32_t CodeVMP) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasFiche, Format("SELECT LGN_VMP_CODE, LGN_VMP_DATE, LGN_VMP_LIB, LGN_VMP_PIECE, LGN_VMP_MODE, LGN_VMP_TYPE, LGN_VMP_MONTANT, "
                  "LGN_VMP_QTE, ECR_CODE, LE_CODE, LGN_VMP_ECR_CODE_PMV FROM LIGNE_VMP WHERE VMP_CODE = %d ORDER BY LGN_VMP_DATE, "
                  "LGN_VMP_CODE",
                  CodeVMP));
  std::vector<TLigneFicheVMP> r;
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneFicheVMP l;
    l.Code = EntierFiche(*q, "LGN_VMP_CODE");
    l.Date = q->FieldByName("LGN_VMP_DATE").IsNull() ? 0 : std::floor(q->FieldByName("LGN_VMP_DATE").AsDateTime());
    l.Lib = TexteFiche(*q, "LGN_VMP_LIB");
    l.Piece = TexteFiche(*q, "LGN_VMP_PIECE");
    l.Mode = TexteFiche(*q, "LGN_VMP_MODE");
    l.Type = TexteFiche(*q, "LGN_VMP_TYPE");
    l.Montant = Currency::DepuisDouble(ReelFiche(*q, "LGN_VMP_MONTANT"));
    l.Qte = ReelFiche(*q, "LGN_VMP_QTE");
    l.EcrCode = EntierFiche(*q, "ECR_CODE");
    l.LeCode = EntierFiche(*q, "LE_CODE");
    l.EcrCodePMV = EntierFiche(*q, "LGN_VMP_ECR_CODE_PMV");
    r.push_back(std::move(l));
  }
  return r;
}

// A new line is a purchase until the user says otherwise. It has no line code yet, which is what
// sends it to the insertion in EnregistrerLigneVMP.
TLigneFicheVMP NouvelleLigneVMP() {
  TLigneFicheVMP l;
  l.Type = "S";
  l.Piece = "#DAZ";
  l.Mode = "A";
  return l;
}

TControleLigneVMP EnregistrerLigneVMP(int32_t CodeVMP, TLigneFicheVMP& L) {
  // A message means refusal: nothing is written and L stays as it was. Past this point the same
  // result is returned whichever of the three writes is done.
  TControleLigneVMP c = ControlerLigneVMP(L.Type, L.Date, L.Montant, L.Qte, L.Mode);
  if (!c.Message.empty()) return c;
  const std::string qte = KELValSQL::Double(L.Qte);
  if (L.Code > 0 && L.Type == "E") {
    // A line from the ledger keeps its date, amount and mode: only its shares are typed.
    KELBdd::ExecuterSQL(AliasFiche, Format("UPDATE LIGNE_VMP SET LGN_VMP_QTE = %s WHERE LGN_VMP_CODE = %d", qte.c_str(), L.Code));
    return c;
  }
  // The type and the links to accounting entries are not part of this update, so a stored line
  // keeps them whatever L holds.
  if (L.Code > 0) {
    KELBdd::ExecuterSQL(AliasFiche, Format("UPDATE LIGNE_VMP SET LGN_VMP_DATE = %s, LGN_VMP_LIB = %s, LGN_VMP_PIECE = %s, LGN_VMP_MODE = %s, "
                                    "LGN_VMP_MONTANT = %s, LGN_VMP_QTE = %s WHERE LGN_VMP_CODE = %d",
                                    DateSqlFiche(L.Date).c_str(), SqlFiche().Texte(L.Lib).c_str(), SqlFiche().Texte(L.Piece).c_str(),
                                    SqlFiche().Texte(L.Mode).c_str(), KELValSQL::Monnaie(L.Montant).c_str(), qte.c_str(), L.Code));
    return c;
  }
  // The insertion and the reading of the new code share one transaction. The three entry links
  // start at 0, which LignesFicheVMP also returns for null.
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  KELBdd::ExecuterSQL(AliasFiche, Format("INSERT INTO LIGNE_VMP (LGN_VMP_DATE, LGN_VMP_LIB, LGN_VMP_PIECE, LGN_VMP_MODE, LGN_VMP_TYPE, "
                                  "LGN_VMP_MONTANT, LGN_VMP_QTE, VMP_CODE, ECR_CODE, LE_CODE, LGN_VMP_ECR_CODE_PMV) VALUES (%s, %s, %s, "
                                  "%s, %s, %s, %s, %d, 0, 0, 0)",
                                  DateSqlFiche(L.Date).c_str(), SqlFiche().Texte(L.Lib).c_str(), SqlFiche().Texte(L.Piece).c_str(),
                                  SqlFiche().Texte(L.Mode).c_str(), SqlFiche().Texte(L.Type).c_str(), KELValSQL::Monnaie(L.Montant).c_str(),
                                  qte.c_str(), CodeVMP));
  // The new line is taken to be the one with the highest code of its security, which holds as long
  // as codes grow with each insertion. L.Code receives it, so saving the same record again updates
  // the line and does not insert a second one.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasFiche, Format("SELECT Max(LGN_VMP_CODE) FROM LIGNE_VMP WHERE VMP_CODE = %d", CodeVMP));
  q->First();
  L.Code = q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
  transaction.Valider();
  return c;
}

// Removes the row only. Accounting entries are not touched by this statement, and the line's links
// to them disappear with it.
void SupprimerLigneVMP(int32_t LgnCode) {
  KELBdd::ExecuterSQL(AliasFiche, Format("DELETE FROM LIGNE_VMP WHERE LGN_VMP_CODE = %d", LgnCode));
}

// Defaut comes from the settings filtered on the dossier's chart, Compte from the row LireParamVMP
// returns. Must run before Enregistrer, which compares with the CptAvantModif set here.
void TCompteParamVMP::Charger() {
  Defaut = Trim(LireValeurCabinetTexte("VMP_PARAM", Colonne, nullptr, TFiltreCabinet{"VP_UTIL_NPC", DossierSousNPC(), true}));
  TParamVMP p = LireParamVMP();
  Compte = Trim(ChampParamFiche(p, Colonne));
  // The default is shown in place of an empty account, and CptAvantModif takes it as well. A
  // default of "1234" that is displayed and left alone is therefore not a change, and Enregistrer
  // does not store it.
  if (Compte.empty()) Compte = Defaut;
  CptAvantModif = Compte;
}

// Returns true only when an account was written. Blanks around the typed account are ignored in
// the comparison and in what is stored. Clearing the field stores an empty account, and the next
// Charger then shows the default again.
bool TCompteParamVMP::Enregistrer() {
  const std::string compte = Trim(Compte);
  if (compte == CptAvantModif) return false;
  // The other accounts of the row are written back as they are stored.
  TParamVMP p = LireParamVMP();
  // Only this column is replaced in the freshly read row, so changes saved meanwhile to the other
  // accounts are not overwritten with older values.
  ChampParamFiche(p, Colonne) = compte;
  EcrireParamVMP(p);
  // Moves the reference to the saved account, so a second call without a new change writes
  // nothing.
  CptAvantModif = compte;
  return true;
}

}  // namespace kel
