// The page-selection lines of the booklet models (see SelectionsModele.h).
#include "booklet/SelectionsModele.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Writes, parses and refreshes the lines that describe a booklet model, each a name, "=" and a
// value, held in INFOS_MODELE. A reader splits the line with LireLigneModele, then passes the
// value of a selection line to LireSelectionModele, which is the counterpart of
// LigneSelectionModele. PositionSelection and CodeSelection work on the whole line instead, prefix
// included. ActualiserSelection ties these together: it finds the lines of a code, fetches the
// current label through LibelleEtat and writes each line back at its old position.
const char* const AliasPlaquetteLivree = "DB_C_PLAQVR";

}  // namespace

// Fields are joined as they stand, without escaping, so no text may hold a ";": it would shift the
// fields after it when the line is read. The order here must match the indexes in
// LireSelectionModele.
std::string LigneSelectionModele(const TLigneSelectionModele& L) {
  const auto drapeau = [](bool B) { return std::string(B ? "Vrai" : "Faux"); };
  return "SELECTION=" + L.EtaCode + ";" + L.Libelle + ";" + std::to_string(L.Page) + ";" + std::to_string(L.NbPages) +
         ";" + std::to_string(L.Ordre) + ";" + L.InfoPage + ";" + drapeau(L.Select) + ";" + L.TamCode + ";" +
         L.Commentaire + ";" + drapeau(L.Sommaire);
}

// Only the first "=" separates: "A=B=C" gives "A" and "B=C". Without one, Nom and Valeur keep what
// they held.
bool LireLigneModele(const std::string& Ligne, std::string& Nom, std::string& Valeur) {
  const size_t egal = Ligne.find('=');
  if (egal == std::string::npos) return false;
  Nom = Ligne.substr(0, egal);
  Valeur = Trim(Ligne.substr(egal + 1));
  return true;
}

// Expects the value without its "SELECTION=" prefix, which would otherwise end up in EtaCode.
TLigneSelectionModele LireSelectionModele(const std::string& Valeur) {
  std::string reste = Valeur;
  std::string champs[10];
  for (std::string& c : champs) c = KELChaine::ExtraireEltSyntaxical(reste, ';');
  const auto entier = [](const std::string& Texte, int32_t Defaut) { return Texte.empty() ? Defaut : ValeurPosition(Texte); };
  // Unlike the check boxes, a flag holding "TRUE" or "1" reads as false here.
  const auto drapeau = [](const std::string& Texte) { return Texte.empty() || UpperCase(Texte) == "VRAI"; };
  TLigneSelectionModele l;
  l.EtaCode = champs[0];
  l.Libelle = champs[1];
  l.Page = entier(champs[2], -1);
  l.NbPages = entier(champs[3], -1);
  l.Ordre = entier(champs[4], 0);
  l.InfoPage = champs[5];
  l.Select = drapeau(champs[6]);
  l.TamCode = champs[7];
  l.Commentaire = champs[8];
  l.Sommaire = drapeau(champs[9]);
  return l;
}

std::string TexteCaseModele(bool Cochee) { return Cochee ? "TRUE" : "FALSE"; }

bool CaseCocheeModele(const std::string& Valeur) { return Valeur == "TRUE" || Valeur == "1"; }

std::string LigneSelection(const std::string& Code, const std::string& Libelle, const std::string& Position) {
  return "SELECTION=" + Code + ";" + Libelle + ";-1;-1;" + Position + ";;Vrai;;;Vrai";
}

// The prefix holds no ";", so it merely lengthens the first field: in
// "SELECTION=X1;Bilan;-1;-1;3;;Vrai;;;Vrai" the fifth field is still "3".
std::string PositionSelection(const std::string& Info) {
  std::string reste = Info;
  std::string champ;
  for (int i = 0; i < 5; ++i) champ = KELChaine::ExtraireEltSyntaxical(reste, ';');
  return champ.empty() ? "0" : champ;
}

// Takes the most recently numbered line, which need not be the one with the greatest position.
std::string DernierePositionModele(TKELDataBase& Base, int32_t Modele) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, Format("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d AND IM_INFO LIKE \"SELECTION=*\" "
                   "ORDER BY IM_CODE DESC",
                   Modele));
  if (q->Eof()) return "0";
  return PositionSelection(q->FieldByName("IM_INFO").AsString());
}

std::string CodeSelection(const std::string& Info) {
  const size_t egal = Info.find('=');
  if (egal == std::string::npos) return "";
  const size_t pv = Info.find(';', egal + 1);
  // For "SELECTION=X1;Bilan" the "=" is at 9 and the ";" at 12, so two characters are taken from
  // 10: "X1". Without a ";" the rest of the text is the code.
  return Info.substr(egal + 1, pv == std::string::npos ? std::string::npos : pv - egal - 1);
}

std::string LibelleEtat(const std::string& Code) {
  std::unique_ptr<TKELDataBase> propre;
  TKELDataBase* plaquette = TKELDataBase::ChercherDataBase(AliasPlaquetteLivree);
  if (plaquette == nullptr || !plaquette->Connected()) {
    propre = std::make_unique<TKELDataBase>();
    propre->SetName(AliasPlaquetteLivree);
    propre->SetDatabaseName(AliasPlaquetteLivree);
    InitBDD(propre.get(), KELFichier::TrouverSansCasse(RepertoireBase() + "/C_PLAQVR.DB"), false);
  }
  std::string libelle = "?";
  {
    // Read through the object itself: a closed object of another owner may still hold the alias.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        propre ? *propre : *plaquette, "SELECT ETA_LIB FROM ETAT WHERE ETA_CODE = " + EntreGuillemetsDoubles(Code));
    if (!q->Eof()) libelle = q->FieldByName("ETA_LIB").AsString();
  }
  // The query has gone out of scope by now, so the base is closed with no reader left on it. A
  // connection borrowed from another owner stays open.
  if (propre) propre->Close();
  return libelle;
}

// Lines are rebuilt by LigneSelection, so apart from code, label and position their fields return
// to its fixed values. The ";" in the pattern keeps code "X1" from matching "X10".
void ActualiserSelection(TKELDataBase& Base, const std::string& Code) {
  struct TLigne {
    int32_t ImCode;
    std::string Info;
  };
  // Rows are gathered first so that the query is gone before the updates touch the same table.
  std::vector<TLigne> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Base, "SELECT IM_CODE, IM_INFO FROM INFOS_MODELE WHERE IM_INFO LIKE " +
                  EntreGuillemetsDoubles("SELECTION=" + Code + ";*"));
    for (; !q->Eof(); q->Next()) lignes.push_back({q->FieldByName("IM_CODE").AsInteger(), q->FieldByName("IM_INFO").AsString()});
  }
  // Leaving here spares opening the reference base when there is no line to rewrite.
  if (lignes.empty()) return;
  const std::string libelle = LibelleEtat(Code);
  for (const TLigne& l : lignes)
    KELBdd::ExecuterSQL(Base, Format("UPDATE INFOS_MODELE SET IM_INFO = %s WHERE IM_CODE = %d",
                                     EntreGuillemetsDoubles(LigneSelection(Code, libelle, PositionSelection(l.Info))),
                                     l.ImCode));
}

void AjouterLigneModele(TKELDataBase& Base, int32_t Modele, const std::string& Info) {
  int32_t code = 1;
  {
    // The maximum covers the whole table, not one model, as IM_CODE is numbered across models. An
    // empty table gives NULL and the code stays 1; a maximum of 42 gives 43.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT MAX(IM_CODE) AS DERNIER FROM INFOS_MODELE");
    if (!q->FieldByName("DERNIER").IsNull()) code = q->FieldByName("DERNIER").AsInteger() + 1;
  }
  KELBdd::ExecuterSQL(Base, Format("INSERT INTO INFOS_MODELE (IM_CODE, MOD_CODE, IM_INFO) VALUES (%d, %d, %s)", code,
                                   Modele, EntreGuillemetsDoubles(Info)));
}

int32_t ValeurPosition(const std::string& Position) {
  const std::string texte = Trim(Position);
  // A leading sign is stepped over, so "-" alone fails the next test as an empty text does, while
  // "-1" goes on to the digit check.
  size_t i = texte.empty() || (texte[0] != '-' && texte[0] != '+') ? 0 : 1;
  if (i >= texte.size() || texte.size() > 10) throw EGestion(Format("Position de page \"%s\" incorrecte !", Position));
  for (; i < texte.size(); ++i)
    if (texte[i] < '0' || texte[i] > '9') throw EGestion(Format("Position de page \"%s\" incorrecte !", Position));
  return std::stoi(texte);
}

}  // namespace kel
