// The self-assessed VAT entries and the entries of the accounts kept inclusive of tax (see
// EcrituresRegularisationTVA.h).
#include "vat/returns/EcrituresRegularisationTVA.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "vat/common/LignesCerfaTVA.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

std::string TexteRegul(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The entry lines' date as one comparable number, yyyymmdd.
constexpr const char* DateLigneRegul = "(ECRITURE.ECR_ANNEE * 10000 + ECRITURE.ECR_MOIS * 100 + LIGNE_ECRITURE.LE_JOUR)";

std::string BornesPeriodeRegul(int32_t MoisDebut, int32_t AnneeDebut, int32_t MoisFin, int32_t AnneeFin) {
  return Format("%s BETWEEN %d AND %d", DateLigneRegul, AnneeDebut * 10000 + MoisDebut * 100 + 1,
                AnneeFin * 10000 + MoisFin * 100 + KELDateHeure::NbJoursMois(MoisFin, AnneeFin));
}

Currency MontantRegul(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }

void Progression(TAttente* Attente, const std::string& Texte, int32_t Position) {
  if (Attente == nullptr) return;
  Attente->SetTexte(Texte);
  Attente->SetPosition(Position);
}

void AjouterARemplacer(TGenererEcritureAssistant& G, int32_t EcrCode) {
  const std::string code = std::to_string(EcrCode);
  const auto it = std::lower_bound(G.ListeNumEcr.begin(), G.ListeNumEcr.end(), code);
  if (it == G.ListeNumEcr.end() || *it != code) G.ListeNumEcr.insert(it, code);
}

void AjouterMarquage(TMarquagesEcrituresTVA& Marquages, int32_t EcrCode, const std::string& Reference) {
  for (const auto& m : Marquages)
    if (m.first == EcrCode) return;
  Marquages.emplace_back(EcrCode, Reference);
}

}  // namespace

void MarquerEcrituresSourcesTVA(const TMarquagesEcrituresTVA& Marquages) {
  if (Marquages.empty()) return;
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  for (const auto& [ecriture, reference] : Marquages) ModifierReferenceEcriture(ecriture, reference);
  bloc.Valider();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE()});
}

bool LireMoisAnneeTVA(const std::string& Texte, int32_t& Mois, int32_t& Annee) {
  const std::string t = Trim(Texte);
  if (t.size() != 7 || t[2] != '/' || !KELDateHeure::VerifDate("01/" + t)) return false;
  return TryStrToInt(t.substr(0, 2), Mois) && TryStrToInt(t.substr(3, 4), Annee);
}

// ---- Self-assessed VAT -------------------------------------------------------------------------------------------

int32_t TEcrituresAutoliquidationTVA::Selectionner() {
  FLignes.clear();
  const std::string bas = Format(">ORI_RTVA_IC%.2d_%.4d", MoisDebut, AnneeDebut);
  const std::string haut = Format(">ORI_RTVA_IC%.2d_%.4d", MoisFin, AnneeFin);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT COMPTE.CPT_CODE, COMPTE.TVA_CODE AS CPT_TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, ECRITURE.ECR_CODE, ECR_REF, "
      "ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.TVA_CODE, LE_LIB FROM ((LIGNE_ECRITURE "
      "INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = "
      "COMPTE.CPT_CODE) INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE WHERE ((COMPTE.CPT_CODE LIKE \"2*\") OR "
      "(COMPTE.CPT_CODE LIKE \"6*\") OR (COMPTE.CPT_CODE LIKE \"765*\")) AND (COMPTE.CPT_INTRA_COMM = TRUE) AND "
      "((ECRITURE.ECR_REF IS NULL) OR (ECRITURE.ECR_REF = \"\") OR (ECRITURE.ECR_REF BETWEEN " +
          TexteRegul(bas) + " AND " + TexteRegul(haut) + ")) AND (" +
          BornesPeriodeRegul(MoisDebut, AnneeDebut, MoisFin, AnneeFin) +
          ") AND (JOURNAL.JNL_NATURE <> 0) ORDER BY ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, "
          "ECRITURE.ECR_CODE, COMPTE.CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigne l;
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.CompteTVACode = Trim(q->FieldByName("CPT_TVA_CODE").AsString());
    l.Debit = MontantRegul(q->FieldByName("LE_DEB_PIV"));
    l.Credit = MontantRegul(q->FieldByName("LE_CRE_PIV"));
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.Reference = Trim(q->FieldByName("ECR_REF").AsString());
    l.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
    l.Mois = q->FieldByName("ECR_MOIS").AsInteger();
    l.Jour = q->FieldByName("LE_JOUR").AsInteger();
    l.TVACode = Trim(q->FieldByName("TVA_CODE").AsString());
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    FLignes.push_back(std::move(l));
  }
  return static_cast<int32_t>(FLignes.size());
}

void TEcrituresAutoliquidationTVA::Preparer(TGenererEcritureAssistant& G, TAttente* Attente) {
  Erreurs.clear();
  Marquages.clear();
  G.MultiEcriture = true;
  G.CreerTableTemporaire();
  std::map<int32_t, Currency> escomptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT ECR_CODE, SUM(ABS(LE_DEB_PIV - LE_CRE_PIV)) AS ESCOMPTE FROM COMPTE INNER JOIN LIGNE_ECRITURE ON "
        "COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE WHERE (COMPTE.CPT_CODE LIKE \"765*\") AND (COMPTE.CPT_INTRA_COMM = TRUE) "
        "GROUP BY ECR_CODE");
    for (q->First(); !q->Eof(); q->Next()) escomptes[q->Fields()[0]->AsInteger()] = MontantRegul(*q->Fields()[1]);
  }
  const auto texte = [](const TLigne& l) {
    return "Traitement de l'écriture du " + FormatDateTime("dd/mm/yyyy", EncodeDate(l.Annee, l.Mois, l.Jour));
  };
  const auto escompte765 = [](const TLigne& l) { return l.Compte.rfind("765", 0) == 0; };
  // Entries with purchase or fixed-asset lines, those of them with a discount (until their first line takes
  // it), and those with discount lines only.
  std::set<int32_t> achats, seulement765;
  std::map<int32_t, Currency> remises;
  int32_t position = 0;
  for (const TLigne& l : FLignes) {
    Progression(Attente, texte(l), ++position);
    if (!escompte765(l)) achats.insert(l.EcrCode);
    else if (achats.count(l.EcrCode) != 0) remises.emplace(l.EcrCode, escomptes[l.EcrCode]);
    else seulement765.insert(l.EcrCode);
  }

  std::string derniereReference;
  int32_t moisPrecedent = -1, jourPrecedent = -1;
  position = 0;
  for (const TLigne& l : FLignes) {
    Progression(Attente, texte(l), ++position);
    if (!(l.Compte.rfind("2", 0) == 0 || l.Compte.rfind("6", 0) == 0 ||
          (escompte765(l) && seulement765.count(l.EcrCode) != 0)))
      continue;
    if (!l.Reference.empty()) {
      const std::string r = l.Reference.substr(1);
      if (r != derniereReference) {
        derniereReference = r;
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            "DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = " + TexteRegul(r));
        for (q->First(); !q->Eof(); q->Next()) AjouterARemplacer(G, q->Fields()[0]->AsInteger());
      }
    }
    if (l.Mois != moisPrecedent || (!CentraliserMois && l.Jour != jourPrecedent))
      G.InitEcriture(l.Annee, l.Mois, MonnaieDossier(), Journal, false, Format("ORI_RTVA_IC%.2d_%d", l.Mois, l.Annee));
    moisPrecedent = l.Mois;
    jourPrecedent = l.Jour;
    const std::string code = l.TVACode.empty() ? l.CompteTVACode : l.TVACode;
    if (code.empty()) {
      Erreurs.push_back("Le compte : \"" + l.Compte + "\" n'a pas de code de TVA associé !");
      continue;
    }
    std::string deductible, collecte;
    Currency taux;
    const bool trouve = LireComptesTVA(code, deductible, collecte, EncodeDate(l.Annee, l.Mois, 1), taux);
    if (l.TVACode != "NON_AFFECTE" && (Trim(deductible).empty() || Trim(collecte).empty())) {
      Erreurs.push_back("Le compte collectée/déductible de la TVA autoliquidée n'existe pas !");
      break;
    }
    if (!trouve || taux <= Currency()) continue;
    AjouterMarquage(Marquages, l.EcrCode, Format(">ORI_RTVA_IC%.2d_%.4d", l.Mois, l.Annee));
    Currency remise;
    const auto r = remises.find(l.EcrCode);
    if (r != remises.end()) {
      remise = r->second;
      remises.erase(r);
    }
    const Currency base = l.Debit != Currency() ? l.Debit : l.Credit;
    const Currency tva = KELFormater::ArrondiMonnetaire((base - remise).EnDouble() * taux.EnDouble() / 100);
    if (l.Debit != Currency()) {
      G.AjouterLigne(l.Jour, l.Piece, l.Libelle, Currency(), tva, collecte, "", 0, "", "", -1);
      G.AjouterLigne(l.Jour, l.Piece, l.Libelle, tva, Currency(), deductible, "", 0, "", "", -1);
    } else {
      G.AjouterLigne(l.Jour, l.Piece, l.Libelle, tva, Currency(), collecte, "", 0, "", "", -1);
      G.AjouterLigne(l.Jour, l.Piece, l.Libelle, Currency(), tva, deductible, "", 0, "", "", -1);
    }
  }
  G.SousTitre = "TVA autoliquidation";
  G.DateEdition = EncodeDate(AnneeFin, MoisFin, KELDateHeure::NbJoursMois(MoisFin, AnneeFin));
  if (CentraliserMois && G.NombreEcritureAGenerer() > 0) G.CentraliserParEcriture("", "TVA autoliquidation");
  G.SetFctCode("RTVA");
}

// ---- Accounts kept inclusive of tax -------------------------------------------------------------------------------

std::vector<std::string> TEcrituresComptesTTC::ListeRacines() const {
  std::string liste = Racines;
  for (char& c : liste)
    if (c == '\r' || c == '\n') c = ';';
  return CodesDeLaListe(liste);
}

std::string TEcrituresComptesTTC::Controler() const {
  if (Trim(Journal).empty()) return "Le journal dans les paramètres de TVA n'est pas renseigné correctement !";
  if (ListeRacines().empty()) return "Aucune racine de compte tenus en TTC n'a été définie !";
  return std::string();
}

void TEcrituresComptesTTC::AjouterErreur(const std::string& Ligne) {
  if (std::find(Erreurs.begin(), Erreurs.end(), Ligne) == Erreurs.end()) Erreurs.push_back(Ligne);
}

int32_t TEcrituresComptesTTC::Selectionner() {
  FLignes.clear();
  std::string criteres;
  for (const std::string& r : ListeRacines())
    criteres += (criteres.empty() ? "" : " OR ") + std::string("(LIGNE_ECRITURE.CPT_CODE LIKE \"") +
                EchapperChaineLikeJet(r) + "*\")";
  if (criteres.empty()) return 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT ECRITURE.ECR_CODE, ECRITURE.ECR_MOIS, ECRITURE.ECR_ANNEE, LIGNE_ECRITURE.LE_JOUR, LE_LIB, LE_PIECE, "
      "LIGNE_ECRITURE.CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
      "ECRITURE.ECR_CODE WHERE (" +
          BornesPeriodeRegul(MoisDebut, AnneeDebut, MoisFin, AnneeFin) + ") AND (" + criteres +
          ") AND ((ECRITURE.ECR_REF IS NULL) OR (ECRITURE.ECR_REF = \"\")) AND ((LIGNE_ECRITURE.LE_LET IS NULL) OR "
          "(LIGNE_ECRITURE.LE_LET = \"\") OR (LIGNE_ECRITURE.LE_LET_PARTIEL = TRUE)) ORDER BY ECRITURE.ECR_ANNEE, "
          "ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigne l;
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.Mois = q->FieldByName("ECR_MOIS").AsInteger();
    l.Annee = q->FieldByName("ECR_ANNEE").AsInteger();
    l.Jour = q->FieldByName("LE_JOUR").AsInteger();
    l.Libelle = q->FieldByName("LE_LIB").AsString();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.Debit = MontantRegul(q->FieldByName("LE_DEB_PIV"));
    l.Credit = MontantRegul(q->FieldByName("LE_CRE_PIV"));
    FLignes.push_back(std::move(l));
  }
  return static_cast<int32_t>(FLignes.size());
}

void TEcrituresComptesTTC::Preparer(TGenererEcritureAssistant& G, TAttente* Attente) {
  Erreurs.clear();
  Marquages.clear();
  G.SetFctCode("RTVA");
  G.MultiEcriture = true;
  G.CreerTableTemporaire();
  // An entry with a line left out keeps its reference: marked, that line would never be split.
  std::set<int32_t> incompletes;
  int32_t annee = 0, mois = 0, jour = 0, position = 0;
  for (const TLigne& l : FLignes) {
    Progression(Attente, Format("%.2d/%.2d/%.2d %s %s", l.Jour, l.Mois, l.Annee, l.Piece, l.Libelle), ++position);
    if (!(l.Annee == annee && l.Mois == mois && (!JourEcriture || l.Jour == jour))) {
      annee = l.Annee;
      mois = l.Mois;
      G.InitEcriture(annee, mois, MonnaieDossier(), Journal, false, Format("ORI_RTVA_TTC%.2d_%.4d", mois, annee));
    }
    jour = JourEcriture && !Centraliser ? l.Jour : KELDateHeure::NbJoursMois(l.Mois, l.Annee);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + TexteRegul(l.Compte));
    if (q->Eof()) throw EGestion(Format("Compte \"%s\" non trouvé !", l.Compte));
    const std::string reference = Trim(q->Fields()[0]->AsString());
    q.reset();
    std::string codeTVA;
    if (reference.empty()) {
      AjouterErreur(Format("Le compte de TTC \"%s\" n'a pas de HT associé !", l.Compte));
    } else {
      q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + TexteRegul(reference));
      if (q->Eof())
        AjouterErreur(Format("Le compte HT \"%s\" associé au compte de TTC \"%s\" n'existe pas !", reference, l.Compte));
      else if ((codeTVA = Trim(q->Fields()[0]->AsString())).empty())
        AjouterErreur(Format("Le code de TVA n'a pas été indiqué pour le compte \"%s\"", reference));
    }
    std::string deductible, collecte;
    Currency taux;
    if (codeTVA.empty() ||
        !LireComptesTVA(codeTVA, deductible, collecte, EncodeDate(l.Annee, l.Mois, l.Jour), taux)) {
      incompletes.insert(l.EcrCode);
      continue;
    }
    AjouterMarquage(Marquages, l.EcrCode, Format(">ORI_RTVA_TTC%.2d_%.4d", l.Mois, l.Annee));
    const std::string compteTVA = SensCompteHT(reference, true) == 1 ? collecte : deductible;
    G.AjouterLigne(jour, l.Piece, l.Libelle, l.Credit, l.Debit, l.Compte, "", 0, "", "", -1);
    const bool debit = l.Credit == Currency();
    const Currency ttc = debit ? l.Debit : l.Credit;
    const Currency ht = KELFormater::ArrondiMonnetaire(ttc.EnDouble() / (1 + taux.EnDouble() / 100));
    const Currency tva = ttc - ht;
    if (debit) G.AjouterLigne(jour, l.Piece, l.Libelle, ht, Currency(), reference, "", 0, "", "", -1);
    else G.AjouterLigne(jour, l.Piece, l.Libelle, Currency(), ht, reference, "", 0, "", "", -1);
    if (tva > Currency()) {
      if (debit) G.AjouterLigne(jour, l.Piece, l.Libelle, tva, Currency(), compteTVA, "", 0, "", "", -1);
      else G.AjouterLigne(jour, l.Piece, l.Libelle, Currency(), tva, compteTVA, "", 0, "", "", -1);
    }
  }
  Marquages.erase(std::remove_if(Marquages.begin(), Marquages.end(),
                                 [&](const auto& m) { return incompletes.count(m.first) != 0; }),
                  Marquages.end());
  if (Centraliser && G.NombreEcritureAGenerer() > 0) G.CentraliserParEcriture("", "Cptes tenus en TTC centra. #MOIS/#ANNEE");
}

}  // namespace kel
